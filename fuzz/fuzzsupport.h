#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A fuzz target may define this to give the representative inputs its search starts from (what
// the tests feed the reader: good records, near misses, edge cases). Run with
// -qvl_write_seeds=<folder>, a fuzz program writes them there, one file each, and exits; the
// bounded run in `make fuzz` does so before it starts. A target without it starts from its
// hand-kept corpus, or from nothing.
std::vector<QByteArray> qvlFuzzSeeds();

// A property the reader must keep (a round trip, a refusal that is really a refusal). A broken
// one prints what differed and aborts, so libFuzzer keeps the input as a crash.
void fuzzCheck(bool holds, const char* what, const QString& detail = QString());
