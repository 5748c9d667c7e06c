#!/usr/bin/env python3
"""Writes benchmark crates: the same items, printing the same text, in six flavours.

  hand            hand-written `impl core::fmt::Display`
  tessivar        `#[derive(tessivar::Display)]` with doc comments
  thiserror       `#[derive(thiserror::Error, Debug)]` with `#[error("...")]`
  floor           a derive that reads its input and emits nothing (bench/floor)
  expanded        the doc comments and, in place of the derive, its exact output as source
  floor_expanded  `expanded` with the floor derive on each item: what any derive adds to the
                  cost of that output

A crate is either a mix of N items (`mix`), one enum of N variants (`enum`) or one struct of
N fields (`struct`). Every crate is a binary whose main prints a sample of its items, one line
each, except the floor's, which has no implementations to call and prints nothing.
"""

import argparse
import os
import re
import textwrap

FLAVOURS = ("hand", "tessivar", "thiserror", "floor", "expanded", "floor_expanded")
SAMPLE_ITEMS = 40

BENCH_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(BENCH_DIR)
DEBIAN_REGISTRY = "/usr/share/cargo/registry"

# A message is a list of segments: plain text, or (field, format) where field is a name or an index
# and format is what follows it inside the braces (":>8", ":?" or "").
PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*|[0-9]+)(:[^}]*)?\}")


def parse_message(text):
    segments, pos = [], 0
    for m in PLACEHOLDER.finditer(text):
        if m.start() > pos:
            segments.append(text[pos:m.start()])
        segments.append((m.group(1), m.group(2) or ""))
        pos = m.end()
    if pos < len(text):
        segments.append(text[pos:])
    return segments


def rust_str(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# ---------------------------------------------------------------------------------------------
# The model: an item is a struct or an enum; a struct or a variant has a shape ("named",
# "tuple", "unit"), fields [(name or None, type)], a message and a sample value per field.


class Body:
    def __init__(self, shape, fields, message, sample):
        self.shape = shape  # "named" | "tuple" | "unit"
        self.fields = fields  # [(name, type)]; names are None for tuple fields
        self.message = message
        self.sample = sample  # one Rust expression per field


class Item:
    def __init__(self, kind, name, generic, bodies, variant_names=()):
        self.kind = kind  # "struct" | "enum"
        self.name = name
        self.generic = generic  # True: one parameter T, no bound
        self.bodies = bodies  # one for a struct, one per variant for an enum
        self.variant_names = list(variant_names)


def named(fields, message, sample):
    return Body("named", fields, message, sample)


def tuple_(types, message, sample):
    return Body("tuple", [(None, t) for t in types], message, sample)


def unit(message):
    return Body("unit", [], message, [])


# Ten shapes in turn: six structs and four enums.
def mixed_item(i):
    k = i % 10
    s = f"S{i}"
    e = f"E{i}"
    if k == 0:
        return Item("struct", s, False, [named(
            [("name", "String"), ("count", "u32")],
            f"item {i} named {{name:?}} has {{count}} entries",
            [f'String::from("n{i}")', str(i % 97)])])
    if k == 1:
        return Item("struct", s, False, [tuple_(
            ["u32", "&'static str"],
            f"tuple {i}: [{{0:>8}}] then {{1}}",
            [str(i * 7 % 1000), f'"t{i}"'])])
    if k == 2:
        return Item("struct", s, False, [unit(f"unit struct number {i}")])
    if k == 3:
        return Item("struct", s, True, [named(
            [("value", "T"), ("id", "u64")],
            f"generic {i} holds {{value}} as #{{id:<6}}|",
            [str(i % 251), str(i)])])
    if k == 4:
        return Item("struct", s, True, [tuple_(
            ["T"],
            f"wrapped {i}: {{0}}",
            [str(i % 199)])])
    if k == 5:
        return Item("struct", s, False, [named(
            [("label", "&'static str"), ("code", "i32"), ("ratio", "f64")],
            f"{{label:?}} code {{code:>6}} ratio {{ratio:.3}} ({i})",
            [f'"l{i}"', str(-(i % 500)), "0.25"])])
    if k == 6:
        return Item("enum", e, False, [
            unit(f"enum {i} is idle"),
            tuple_(["u32"], f"enum {i} busy for {{0:>8}} ms", [str(i % 1000)]),
            named([("path", "String"), ("line", "u32")],
                  f"enum {i} failed at {{path:?}} line {{line}}",
                  [f'String::from("src/f{i}.rs")', str(i % 300)]),
            tuple_(["&'static str", "u8"], f"enum {i} says {{0}} with {{1}}", ['"hi"', "7"]),
        ], ["Idle", "Busy", "Failed", "Says"])
    if k == 7:
        return Item("enum", e, True, [
            tuple_(["T"], f"value {i} of {{0}}", [str(i % 211)]),
            named([("left", "T"), ("right", "T")], f"pair {i}: {{left}} and {{right}}",
                  ["1", "2"]),
            unit(f"nothing in {i}"),
            tuple_(["i64"], f"code {i} = {{0:>8}}", [str(-i)]),
            named([("name", "String")], f"named {i} is {{name:?}}", [f'String::from("v{i}")']),
        ], ["Value", "Pair", "Empty", "Code", "Named"])
    if k == 8:
        return Item("enum", e, False, [
            unit(f"first of {i}"),
            unit(f"second of {i}"),
            tuple_(["u16"], f"third of {i} has {{0:<5}}|", [str(i % 60000)]),
            named([("x", "i32"), ("y", "i32")], f"point {i} at ({{x}}, {{y}})", ["3", "-4"]),
            tuple_(["String"], f"label {i} is {{0:?}}", [f'String::from("q{i}")']),
            named([("width", "u32"), ("height", "u32")],
                  f"box {i} of {{width:>4}} by {{height:<4}}|", ["10", "20"]),
        ], ["First", "Second", "Third", "Point", "Label", "Box"])
    return Item("enum", e, True, [
        named([("inner", "T"), ("depth", "u8")], f"nested {i}: {{inner}} at depth {{depth}}",
              [str(i % 101), "2"]),
        tuple_(["T", "T"], f"both {i}: {{0}} / {{1}}", ["5", "6"]),
        unit(f"done with {i}"),
        tuple_(["u32"], f"count {i}: {{0:>8}}", [str(i)]),
    ], ["Nested", "Both", "Done", "Count"])


def big_enum(n):
    bodies, names = [], []
    for v in range(n):
        k = v % 3
        if k == 0:
            bodies.append(tuple_(["u32"], f"variant {v} holds {{0}}", [str(v)]))
        elif k == 1:
            bodies.append(named([("code", "u32")], f"variant {v} code {{code:>6}}", [str(v)]))
        else:
            bodies.append(unit(f"variant {v} is empty"))
        names.append(f"V{v}")
    return Item("enum", "Big", False, bodies, names)


def wide_struct(n):
    fields = [(f"f{j}", "u32") for j in range(n)]
    message = "wide " + " ".join(f"{{f{j}}}" for j in range(n))
    return Item("struct", "Wide", False, [named(fields, message, [str(j) for j in range(n)])])


# ---------------------------------------------------------------------------------------------
# Emitting Rust.


def field_list(body):
    if body.shape == "named":
        return " { " + ", ".join(f"{n}: {t}" for n, t in body.fields) + " }"
    if body.shape == "tuple":
        return "(" + ", ".join(t for _, t in body.fields) + ")"
    return ""


def derive_attrs(flavour, message):
    if flavour in ("tessivar", "floor", "expanded", "floor_expanded"):
        return [f"/// {message}"]
    if flavour == "thiserror":
        return [f"#[error({rust_str(message)})]"]
    return []


def positional_write(body, access, formatter):
    """`write!` of the message to `formatter` with positional `{}`; access maps a field to an
    expression. Hand-written impls and the derive both write messages this way."""
    fmt, args = [], []
    for segment in parse_message(body.message):
        if isinstance(segment, str):
            fmt.append(segment)
        else:
            field, format = segment
            fmt.append("{" + format + "}")
            args.append(access(field))
    tail = "".join(", " + a for a in args)
    return f"write!({formatter}, {rust_str(''.join(fmt))}{tail})"


def hand_write(body, access):
    return positional_write(body, access, "f")


def derived_write(body, access):
    return positional_write(body, access, "formatter")


def derived_binding(body):
    """The derive's names of a body's fields: their own for named fields, `_0`, `_1`... else."""
    if body.shape == "named":
        return [n for n, _ in body.fields]
    return [f"_{j}" for j in range(len(body.fields))]


def derived_pattern(path, body):
    names = derived_binding(body)
    if body.shape == "named":
        return path + " { " + ", ".join(names) + " }"
    if body.shape == "tuple":
        return path + "(" + ", ".join(names) + ")"
    return path


def derived_impl(item):
    """The derive's output for `item`, token for token, written as source."""
    if item.generic:
        head = f"impl<T> ::core::fmt::Display for {item.name}<T> where T: ::core::fmt::Display"
    else:
        head = f"impl ::core::fmt::Display for {item.name}"
    access = lambda x: x if not x.isdigit() else f"_{x}"
    out = ["#[allow(non_upper_case_globals, unused_attributes, unused_qualifications, deprecated)]",
           "const _: () = {",
           f"    {head} {{",
           "        fn fmt(&self, formatter: &mut ::core::fmt::Formatter) -> ::core::fmt::Result {",
           "            #[allow(unused_variables)]"]
    if item.kind == "struct":
        body = item.bodies[0]
        pattern = derived_pattern("Self", body) if body.shape != "unit" else "_"
        out.append(f"            let {pattern} = self;")
        out.append("            " + derived_write(body, access))
    else:
        out.append("            match self {")
        for vname, body in zip(item.variant_names, item.bodies):
            pattern = derived_pattern(f"Self::{vname}", body)
            out.append(f"                {pattern} => {{ {derived_write(body, access)} }},")
        out.append("            }")
    out += ["        }", "    }", "};"]
    return out


def emit_item(item, flavour):
    out = []
    generics = "<T>" if item.generic else ""
    if flavour == "tessivar":
        out.append("#[derive(tessivar::Display)]")
    elif flavour in ("floor", "floor_expanded"):
        out.append("#[derive(tessivar_floor::Display)]")
    elif flavour == "thiserror":
        out.append("#[derive(thiserror::Error, Debug)]")
    if item.kind == "struct":
        body = item.bodies[0]
        out.extend(derive_attrs(flavour, body.message))
        semi = ";" if body.shape != "named" else ""
        out.append(f"pub struct {item.name}{generics}{field_list(body)}{semi}")
    else:
        out.append(f"pub enum {item.name}{generics} {{")
        for vname, body in zip(item.variant_names, item.bodies):
            for a in derive_attrs(flavour, body.message):
                out.append("    " + a)
            out.append(f"    {vname}{field_list(body)},")
        out.append("}")
    if flavour == "hand":
        bound = "<T: core::fmt::Display>" if item.generic else ""
        out.append(f"impl{bound} core::fmt::Display for {item.name}{generics} {{")
        out.append("    fn fmt(&self, f: &mut core::fmt::Formatter<'_>) -> core::fmt::Result {")
        if item.kind == "struct":
            out.append("        " + hand_write(item.bodies[0], lambda x: f"self.{x}"))
        else:
            out.append("        match self {")
            for vname, body in zip(item.variant_names, item.bodies):
                if body.shape == "named":
                    pat = "Self::%s { %s }" % (vname, ", ".join(n for n, _ in body.fields))
                    access = lambda x: x
                elif body.shape == "tuple":
                    pat = f"Self::{vname}(" + ", ".join(
                        f"a{j}" for j in range(len(body.fields))) + ")"
                    access = lambda x: f"a{x}"
                else:
                    pat = f"Self::{vname}"
                    access = None
                out.append(f"            {pat} => {hand_write(body, access)},")
            out.append("        }")
        out.append("    }")
        out.append("}")
    if flavour in ("expanded", "floor_expanded"):
        out.extend(derived_impl(item))
    return "\n".join(out)


def construct(item, body, vname):
    path = item.name if vname is None else f"{item.name}::{vname}"
    if body.shape == "named":
        return path + " { " + ", ".join(
            f"{n}: {v}" for (n, _), v in zip(body.fields, body.sample)) + " }"
    if body.shape == "tuple":
        return path + "(" + ", ".join(body.sample) + ")"
    return path


def samples(item):
    """Rust expressions of sample values: every variant of an enum (the first 40 of a big one)."""
    if item.kind == "struct":
        yield construct(item, item.bodies[0], None)
        return
    for vname, body in list(zip(item.variant_names, item.bodies))[:SAMPLE_ITEMS]:
        expr = construct(item, body, vname)
        if item.generic:
            expr = f"{{ let v: {item.name}<u8> = {expr}; v }}"
        yield expr


def emit_main(items, flavour):
    lines = ["fn main() {"]
    if flavour != "floor":
        for item in items[:SAMPLE_ITEMS]:
            for expr in samples(item):
                lines.append(f"    println!(\"{{}}\", {expr});")
    lines.append("}")
    return "\n".join(lines)


def crate_source(items, flavour):
    head = "#![allow(dead_code)]\n"
    return head + "\n\n".join(emit_item(it, flavour) for it in items) + "\n\n" + \
        emit_main(items, flavour) + "\n"


def items_for(kind, n):
    if kind == "mix":
        return [mixed_item(i) for i in range(n)]
    if kind == "enum":
        return [big_enum(n)]
    if kind == "struct":
        return [wide_struct(n)]
    raise ValueError(kind)


def dependency(flavour, tessivar_path):
    if flavour == "tessivar":
        return f'tessivar = {{ path = "{tessivar_path}" }}'
    if flavour in ("floor", "floor_expanded"):
        return f'tessivar_floor = {{ package = "tessivar-floor", path = "{BENCH_DIR}/floor" }}'
    if flavour == "thiserror":
        return 'thiserror = "1"'
    return ""


def write_config(root):
    """Cargo configuration of the generated tree: crates come from Debian's registry."""
    os.makedirs(os.path.join(root, ".cargo"), exist_ok=True)
    with open(os.path.join(root, ".cargo", "config.toml"), "w") as f:
        f.write(textwrap.dedent(f"""\
            [source.crates-io]
            replace-with = "debian"

            [source.debian]
            directory = "{DEBIAN_REGISTRY}"

            [net]
            offline = true
            """))


def write_crate(root, name, kind, n, flavour, tessivar_path=REPO_DIR):
    """Writes root/name (a package) and returns its directory. Files are rewritten only when
    their text changes, so an unchanged crate stays built."""
    write_config(root)
    crate = os.path.join(root, name)
    os.makedirs(os.path.join(crate, "src"), exist_ok=True)
    manifest = textwrap.dedent(f"""\
        [package]
        name = "{name}"
        version = "0.0.0"
        edition = "2021"
        publish = false

        [dependencies]
        {dependency(flavour, tessivar_path)}

        [workspace]
        """)
    source = crate_source(items_for(kind, n), flavour)
    for rel, text in (("Cargo.toml", manifest), ("src/main.rs", source)):
        path = os.path.join(crate, rel)
        if os.path.exists(path):
            with open(path) as f:
                if f.read() == text:
                    continue
        with open(path, "w") as f:
            f.write(text)
    return crate


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default="/tmp/bench-work", help="root of the generated crates")
    ap.add_argument("--kind", choices=("mix", "enum", "struct"), default="mix")
    ap.add_argument("-n", type=int, default=1000, help="items, variants or fields")
    ap.add_argument("--flavour", choices=FLAVOURS + ("all",), default="all")
    ap.add_argument("--tessivar", default=REPO_DIR, help="path of the tessivar package")
    args = ap.parse_args()
    flavours = FLAVOURS if args.flavour == "all" else (args.flavour,)
    for fl in flavours:
        print(write_crate(args.out, f"{args.kind}-{args.n}-{fl}", args.kind, args.n, fl,
                          args.tessivar))


if __name__ == "__main__":
    main()
