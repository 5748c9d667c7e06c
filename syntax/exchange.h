/* The exchange format between the Rust bridge and the C++ core.
 *
 * A token stream travels as a flat array of records in pre-order: a group record is followed
 * directly by the records of everything inside it, and says how many records that is, so a reader
 * can skip a whole group at once. All text (identifier text, the punctuation character, literal
 * source text) lives in one byte buffer that records point into.
 *
 * Span handles index the bridge's span table: 0 is the call-site span, 1 the mixed-site span,
 * and input tokens carry handles from 2 on. An output handle with the high bit set asks for the
 * span located at the handle but resolved at the call site.
 *
 * This header is the one declaration of the layout; bridge/lib.rs mirrors it with #[repr(C)]. */
#ifndef TESSIVAR_SYNTAX_EXCHANGE_H
#define TESSIVAR_SYNTAX_EXCHANGE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define TSV_NOEXCEPT noexcept
extern "C" {
#else
#define TSV_NOEXCEPT
#endif

enum TsvKind { TSV_IDENT = 0, TSV_PUNCT = 1, TSV_LITERAL = 2, TSV_GROUP = 3 };

/* detail: for punctuation 0 = alone, 1 = joint; for a group the delimiter:
 * 0 = parenthesis, 1 = brace, 2 = bracket, 3 = none. Unused (0) otherwise. */
typedef struct TsvToken {
  uint8_t kind;
  uint8_t detail;
  uint16_t reserved;
  uint32_t span;
  uint32_t text_offset;
  uint32_t text_len;
  uint32_t descendants; /* groups: number of records inside, at any depth */
} TsvToken;

typedef struct TsvStream {
  const TsvToken* tokens;
  size_t token_count;
  const char* text;
  size_t text_len;
  uint32_t span_count; /* handles at or above this are malformed input */
} TsvStream;

enum TsvStatus { TSV_OK = 0, TSV_PANIC = 1 };

/* Filled by tessivar_derive and owned by the core until tessivar_free. On TSV_OK the records
 * and text hold the output stream; on TSV_PANIC the text holds the panic message and there are
 * no records. */
typedef struct TsvResult {
  int32_t status;
  TsvToken* tokens;
  size_t token_count;
  char* text;
  size_t text_len;
} TsvResult;

/* Never throws and never unwinds: every failure comes back as TSV_PANIC with a message. */
int32_t tessivar_derive(const TsvStream* input, TsvResult* output) TSV_NOEXCEPT;
void tessivar_free(TsvResult* output) TSV_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
