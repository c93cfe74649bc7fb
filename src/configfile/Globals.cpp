#include "configfile/Globals.h"

std::string g_updateServerAddress;

void ResetConfigFileGlobals() {
    g_updateServerAddress.clear();
}
