// Settings.hpp - the platform facts that Linux does not have, each read in
// one place from the environment (see the README for the variables). Every
// call reads the environment anew, so a test may change it between calls.
#pragma once

#include "Support/Export.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace settings {

// CDM_ROOT: a folder put in front of every fixed path the library names
// ("/Library/Printers/...", "/Library/Caches/...") and of absolute paths taken
// from the driver's data. Unset or empty: paths stay as written.
CDM_SUPPORT_EXPORT std::string rootFolder();
CDM_SUPPORT_EXPORT std::string rootedPath(std::string_view absolutePath);

// CDM_APPKIT_VERSION: the AppKit version number compared with the release
// thresholds; default above every threshold.
CDM_SUPPORT_EXPORT double appKitVersionNumber();
constexpr double kDefaultAppKitVersionNumber = 2487.0;

// CDM_LANGUAGES: the user's preferred languages ("AppleLanguages"), a comma
// separated list; default from LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
CDM_SUPPORT_EXPORT std::vector<std::string> userLanguages();

// CDM_METRIC: "1" or "0", the locale's metric-system flag; default from the
// measurement locale (LC_ALL, else LC_MEASUREMENT, else LANG; US, Liberia
// and Myanmar are not metric).
CDM_SUPPORT_EXPORT bool usesMetricSystem();

// CDM_MAIN_BUNDLE: the folder taken as the host's main bundle; default the
// folder of the running executable.
CDM_SUPPORT_EXPORT std::string mainBundleFolder();

}  // namespace settings
