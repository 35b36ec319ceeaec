/*
 * Times the word diff, the building of paragraphs from lines and the search for redaction terms,
 * all on generated text. One seeded generator supplies the words, each benchmark with its own
 * seed, and the input is built before the timed loop. Counters report either what the last
 * iteration found or a table size worked out from the input lengths.
 */
#include "wendrix/documents/Paragraphs.h"
#include "wendrix/documents/RedactionPlan.h"
#include "wendrix/documents/WordDiff.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Words drawn from a small vocabulary, as running text repeats them.
std::vector<std::string> prose(std::size_t count, unsigned seed) {
    static const char* vocabulary[] = {"the", "of", "and", "a", "to", "in", "is", "you", "that", "it", "he", "was",
                                       "for", "on", "are", "as", "with", "his", "they", "at", "be", "this", "have",
                                       "from", "or", "one", "had", "by", "word", "but", "not", "what", "all", "were",
                                       "we", "when", "your", "can", "said", "there", "use", "an", "each", "which",
                                       "she", "do", "how", "their", "if", "will", "up", "other", "about", "out",
                                       "many", "then", "them", "these", "so", "some", "her", "would", "make", "like",
                                       "café", "naïve", "Zürich", "über", "résumé", "document,", "page.", "(see"};
    // A fixed seed gives the same words each time the library calls a benchmark again with another
    // iteration count, so its timings stay comparable.
    std::mt19937 random(seed);
    // Both bounds are inclusive, hence the last index rather than the size.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(vocabulary) - 1);
    std::vector<std::string> words;
    words.reserve(count);
    for (std::size_t i = 0; i < count; ++i) words.emplace_back(vocabulary[pick(random)]);
    return words;
}

} // namespace

// 2,000 against 2,000 words with one word in ten replaced: the largest table below the limit.
static void BM_WordDiffChanges2000x2000(benchmark::State& state) {
    const std::vector<std::string> oldWords = prose(2000, 1);
    std::vector<std::string> newWords = oldWords;
    // Replaces indexes 5, 15, up to 1995, 200 words in all. Each replacement carries its index, so
    // it matches neither a vocabulary word nor another replacement.
    for (std::size_t i = 5; i < newWords.size(); i += 10) newWords[i] = "changed" + std::to_string(i);
    std::size_t count = 0;
    for (auto _ : state) {
        auto changes = wendrix::WordDiff::changes(oldWords, newWords);
        count = changes.size();
        benchmark::DoNotOptimize(changes);
    }
    state.counters["changes"] = static_cast<double>(count);
    // Worked out from the lengths, not measured: 2001 × 2001 cells of two bytes are 8,008,002
    // bytes.
    state.counters["tableBytes"] = static_cast<double>((oldWords.size() + 1) * (newWords.size() + 1) * sizeof(std::uint16_t));
}
BENCHMARK(BM_WordDiffChanges2000x2000)->Unit(benchmark::kMillisecond);

// One word against 4,000,000: the longest table below the limit.
static void BM_WordDiffChanges1x4000000(benchmark::State& state) {
    const std::vector<std::string> oldWords{"needle"};
    std::vector<std::string> newWords = prose(4'000'000, 2);
    // The vocabulary lacks this word, so the single match lies in the middle, with long runs of
    // additions on both sides.
    newWords[2'000'000] = "needle";
    for (auto _ : state) benchmark::DoNotOptimize(wendrix::WordDiff::changes(oldWords, newWords));
    // Two rows of 4,000,001 two-byte cells: 16,000,004 bytes.
    state.counters["tableBytes"] = static_cast<double>(2 * (newWords.size() + 1) * sizeof(std::uint16_t));
}
BENCHMARK(BM_WordDiffChanges1x4000000)->Unit(benchmark::kMillisecond);

// 10,000 lines of a long document: paragraphs of eight lines with a hyphenated word now and then,
// a larger heading between them.
static void BM_ParagraphsBuild10000Lines(benchmark::State& state) {
    // Twelve words for each of the 10,000 lines; the last line ends at index 119,999.
    const std::vector<std::string> words = prose(120'000, 3);
    std::vector<wendrix::TextLine> lines;
    lines.reserve(10'000);
    double top = 800;
    for (std::size_t i = 0; i < 10'000; ++i) {
        std::string text = "  ";
        for (std::size_t w = 0; w < 11; ++w) text += words[i * 12 + w] + ' ';
        text += i % 7 == 3 ? "infor-" : words[i * 12 + 11];
        const bool heading = i % 9 == 0;
        // Widens the gap above a heading from 2 to 12: body lines are 10 high and 12 apart.
        if (heading) top -= 10;
        lines.push_back({text, top, top - (heading ? 14 : 10), heading ? 60.0 : 72.0, heading ? 14.0 : 10.0});
        top -= 12;
        // Starts again at the top, as on a new page, so the position jumps upwards between two
        // lines.
        if (top < 40) top = 800;
    }
    std::size_t count = 0;
    for (auto _ : state) {
        auto paragraphs = wendrix::Paragraphs::build(lines, {});
        count = paragraphs.size();
        benchmark::DoNotOptimize(paragraphs);
    }
    state.counters["paragraphs"] = static_cast<double>(count);
}
BENCHMARK(BM_ParagraphsBuild10000Lines)->Unit(benchmark::kMillisecond);

// 1 MB of text, mostly ASCII with accented words, against 50 terms none of which occurs: every
// term is searched through the whole folded text.
static void BM_RedactionMentions1MB50Terms(benchmark::State& state) {
    std::string text;
    for (const std::string& word : prose(250'000, 4)) {
        if (text.size() >= (1 << 20)) break;
        text += word;
        text += ' ';
    }
    // The loop stops only after passing the size, so this trims the text to exactly 1,048,576
    // bytes.
    text.resize(1 << 20, ' ');
    wendrix::RedactionPlan plan;
    for (int i = 0; i < 50; ++i) plan.addTerm("Personne" + std::to_string(i) + " Müller");
    // Starts as true, so a counter of 0 can only come from a search that found nothing.
    bool mentions = true;
    for (auto _ : state) {
        mentions = plan.mentionsTerm(text);
        benchmark::DoNotOptimize(mentions);
    }
    state.counters["mentions"] = mentions ? 1 : 0;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RedactionMentions1MB50Terms)->Unit(benchmark::kMillisecond);
