/* The exchange format between the Rust bridge and the C++ core.
 *
 * A token stream travels as a flat array of records in pre-order: a group record is followed
 * directly by the records of everything inside it, and says how many records that is, so a reader
 * can skip a whole group at once. All text (identifier text, the punctuation character, literal
 * source text) lives in one byte buffer that records point into.
 *
 * Span handles index the bridge's span table: 0 is the call-site span, 1 the mixed-site span,
 * and input tokens carry handles from 2 on. An output handle with TSV_RESOLVE_AT_CALL_SITE set
 * asks for the span located at the handle but resolved at the call site.
 *
 * This header is the one declaration of the format on this side; bridge/ffi.rs mirrors every
 * value and the layout with #[repr(C)]. build.rs stops the crate's build when the two give a
 * value different numbers, and both sides assert the layout with the same literal offsets, see
 * the end of this file. */
#ifndef TESSIVAR_SRC_EXCHANGE_H
#define TESSIVAR_SRC_EXCHANGE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define TSV_NOEXCEPT noexcept
extern "C" {
#else
#define TSV_NOEXCEPT
#endif

/* TsvToken.kind */
enum TsvKind { TSV_IDENT = 0, TSV_PUNCT = 1, TSV_LITERAL = 2, TSV_GROUP = 3 };

/* TsvToken.detail of punctuation */
enum TsvSpacing { TSV_ALONE = 0, TSV_JOINT = 1 };

/* TsvToken.detail of a group */
enum TsvDelimiter { TSV_PARENTHESIS = 0, TSV_BRACE = 1, TSV_BRACKET = 2, TSV_NO_DELIMITER = 3 };

/* Set on an output span handle; the rest of the handle indexes the span table. */
#define TSV_RESOLVE_AT_CALL_SITE 0x80000000u

/* detail is the spacing of punctuation, the delimiter of a group, and 0 otherwise. */
typedef struct TsvToken {
  uint8_t kind;
  uint8_t detail;
  uint16_t reserved;
  uint32_t span;
  uint32_t text_offset;
  uint32_t text_len;
  uint32_t descendants; /* groups: number of records inside, at any depth */
} TsvToken;

#define TSV_RECORD_SIZE 20

typedef struct TsvStream {
  const TsvToken* tokens;
  size_t token_count;
  const char* text;
  size_t text_len;
  uint32_t span_count; /* handles at or above this are malformed input */
} TsvStream;

/* TsvResult.status, also returned by tessivar_derive */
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

/* The layout, with the same literal offsets on both sides: a record is five 32-bit words, a
 * stream and a result five pointer-sized words. */
static_assert(sizeof(TsvToken) == TSV_RECORD_SIZE);
static_assert(offsetof(TsvToken, kind) == 0 && offsetof(TsvToken, detail) == 1 &&
              offsetof(TsvToken, reserved) == 2 && offsetof(TsvToken, span) == 4 &&
              offsetof(TsvToken, text_offset) == 8 && offsetof(TsvToken, text_len) == 12 &&
              offsetof(TsvToken, descendants) == 16);
static_assert(sizeof(size_t) == sizeof(void*));
static_assert(sizeof(TsvStream) == 5 * sizeof(void*) && offsetof(TsvStream, tokens) == 0 &&
              offsetof(TsvStream, token_count) == 1 * sizeof(void*) &&
              offsetof(TsvStream, text) == 2 * sizeof(void*) &&
              offsetof(TsvStream, text_len) == 3 * sizeof(void*) &&
              offsetof(TsvStream, span_count) == 4 * sizeof(void*));
static_assert(sizeof(TsvResult) == 5 * sizeof(void*) && offsetof(TsvResult, status) == 0 &&
              offsetof(TsvResult, tokens) == 1 * sizeof(void*) &&
              offsetof(TsvResult, token_count) == 2 * sizeof(void*) &&
              offsetof(TsvResult, text) == 3 * sizeof(void*) &&
              offsetof(TsvResult, text_len) == 4 * sizeof(void*));
#endif

#endif
