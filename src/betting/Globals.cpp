#include "betting/Globals.h"

#include "platform/ReadFile.h"

#include <cstdio>
#include <memory>

ScommessaMgr g_scommessaMgr;

void ResetBettingGlobals() { g_scommessaMgr.Reset(); }

int LoadCurrentOddsFile(const std::string& path) {
    const platform::ReadFileHandle file = platform::OpenRegularFile(path);
    if (!file) return -1;
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) return -2;
    const ScommessaMgr copy = g_scommessaMgr;
    if (g_scommessaMgr.ReadOddsFile(file.get()) != 0) {
        g_scommessaMgr = copy;
        return -3;
    }
    if (g_scommessaMgr.eventCount > 0) g_scommessaMgr.RecomputeEstimates();
    return 0;
}
