#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// A fuzz target may define this to give the representative inputs its search starts from (what
// the tests feed the reader: good records, near misses, edge cases). Run with
// -qvl_write_seeds=<folder>, a fuzz program writes them there, one file each, and exits; the
// bounded run in `make fuzz` does so before it starts. A target without it starts from its
// hand-kept corpus, or from nothing. With -qvl_write_large_seeds=<folder> it writes each seed
// grown to a few hundred kilobytes instead (its first byte kept, the rest repeated), for the run
// that looks for readings too slow for large inputs.
std::vector<QByteArray> qvlFuzzSeeds();

// The seeds of a target whose first byte picks one of a few settings (the user's number symbols):
// every input, then the hand-made ones, each once under every pick from 0 to picks - 1.
template <std::size_t N>
std::vector<QByteArray> seedsUnderEachPick(std::vector<QByteArray> inputs, const char* const (&handMade)[N],
                                           int picks = 2)
{
    for (const char* input : handMade)
        inputs.push_back(QByteArray(input));
    std::vector<QByteArray> seeds;
    for (const QByteArray& input : inputs) {
        for (int pick = 0; pick < picks; ++pick)
            seeds.push_back(QByteArray(1, char(pick)) + input);
    }
    return seeds;
}

// A property the reader must keep (a round trip, a refusal that is really a refusal). A broken
// one prints what differed and aborts, so libFuzzer keeps the input as a crash.
void fuzzCheck(bool holds, const char* what, const QString& detail = QString());
