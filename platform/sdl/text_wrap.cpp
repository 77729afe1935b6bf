/*
 * Finds the places where a line may break with ICU and passes them to WrapLines, which makes the
 * lines. The kind of writing is decided once for the whole text and selects the ICU rules; Chinese
 * also needs a word breaker to agree. Breakers are made on first use and kept, and each call sets
 * a new text on them, so one LineBreaker must not be used by two threads at once.
 */
#include "platform/sdl/text_wrap.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/text/text_chars.h"

namespace engine {

namespace {

// Hiragana and katakana, with the phonetic extensions and the half-width forms.
bool IsKana(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9D);
}

bool IsHan(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3134F);
}

// How a text's lines are broken, told by its letters: kana make it Japanese, broken between
// phrases; Han without kana is Chinese, broken between dictionary words; anything else by
// the common rules.
enum class Writing { Common, Japanese, Chinese };

Writing WritingOf(std::u32string_view text) {
  bool han = false;
  for (char32_t c : text) {
    // A single kana settles it for the whole text, while Han must wait for the end because
    // Japanese uses it too: 漢字 alone counts as Chinese, 漢字の as Japanese.
    if (IsKana(c)) return Writing::Japanese;
    han = han || IsHan(c);
  }
  return han ? Writing::Chinese : Writing::Common;
}

}  // namespace

struct LineBreaker::Impl {
  // A null entry records that making the breaker failed, so LineFor does not try that writing
  // again.
  std::map<Writing, std::unique_ptr<icu::BreakIterator>> lineBreakers;
  std::unique_ptr<icu::BreakIterator> wordBreaker;  // Chinese words
  bool failed = false;

  static std::unique_ptr<icu::BreakIterator> Make(bool words, const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        words ? icu::BreakIterator::createWordInstance(icu::Locale(locale), status)
              : icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    if (U_FAILURE(status)) return nullptr;
    return made;
  }

  icu::BreakIterator* LineFor(Writing writing) {
    auto it = lineBreakers.find(writing);
    if (it == lineBreakers.end()) {
      // The `lw=phrase` keyword asks ICU for phrase-based line breaking; the empty name is ICU's
      // root locale.
      const char* locale = writing == Writing::Japanese ? "ja@lw=phrase" : writing == Writing::Chinese ? "zh" : "";
      it = lineBreakers.emplace(writing, Make(false, locale)).first;
      Fail(!it->second);
    }
    return it->second.get();
  }

  icu::BreakIterator* Words() {
    if (!wordBreaker) {
      wordBreaker = Make(true, "zh");
      Fail(!wordBreaker);
    }
    return wordBreaker.get();
  }

  void Fail(bool failing) {
    if (!failing || failed) return;
    failed = true;
    DevLog::Write("text: ICU's line breaker cannot be made; lines break at \"\\n\" and where they run out");
  }
};

LineBreaker::LineBreaker() : impl_(std::make_unique<Impl>()) {}

LineBreaker::~LineBreaker() = default;

std::vector<bool> LineBreaker::BreakPoints(std::u32string_view text) {
  std::vector<bool> breaks(text.size() + 1, false);
  if (text.empty()) return breaks;
  const icu::UnicodeString utf16 =
      icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
  // Code point index of each UTF-16 offset.
  std::vector<size_t> pointAt(static_cast<size_t>(utf16.length()) + 1, 0);
  // A character above U+FFFF takes two UTF-16 units, and both map to its one index. For "a😀b" the
  // table is 0, 1, 1, 2, then 3 for the end.
  for (int32_t offset = 0, point = 0; offset < utf16.length(); ++point) {
    const int32_t next = utf16.moveIndex32(offset, 1);
    for (int32_t k = offset; k < next; ++k) pointAt[static_cast<size_t>(k)] = static_cast<size_t>(point);
    offset = next;
  }
  pointAt.back() = text.size();

  const auto mark = [&](icu::BreakIterator* breaker, std::vector<bool>& into) {
    breaker->setText(utf16);
    for (int32_t at = breaker->next(); at != icu::BreakIterator::DONE; at = breaker->next())
      into[pointAt[static_cast<size_t>(at)]] = true;
  };
  const Writing writing = WritingOf(text);
  // Without a breaker the flags stay false, leaving only the breaks after "\n" set below.
  if (icu::BreakIterator* lines = impl_->LineFor(writing)) mark(lines, breaks);
  if (writing == Writing::Chinese) {
    if (icu::BreakIterator* words = impl_->Words()) {
      std::vector<bool> wordEnds(breaks.size(), false);
      mark(words, wordEnds);
      // The line breaker allows a break between most Han characters, even within a word, and the
      // word breaker also reports ends before closing punctuation. Keeping only the places both
      // name avoids both kinds of bad break.
      for (size_t i = 0; i < breaks.size(); ++i) breaks[i] = breaks[i] && wordEnds[i];
    }
  }
  // A "\n" ends its paragraph whatever the breakers said of it, and nothing breaks before
  // the first character or inside a cluster.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == U'\n') breaks[i + 1] = true;
  breaks[0] = false;
  for (size_t i = 1; i < text.size(); ++i)
    if (!StartsCluster(text, i)) breaks[i] = false;
  return breaks;
}

std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth, const MeasureSpan& measure,
                                 LineBreaker& breaker) {
  // An empty `measure` also turns wrapping off. ICU is then not consulted, and WrapLines gets no
  // flags.
  const bool wrap = maxWidth > 0 && measure;
  return WrapLines(text, maxWidth, measure, wrap ? breaker.BreakPoints(text) : std::vector<bool>{});
}

std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth, const MeasureSpan& measure) {
  LineBreaker breaker;
  return BreakLines(text, maxWidth, measure, breaker);
}

}  // namespace engine
