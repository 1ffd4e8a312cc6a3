#pragma once
#include <QString>

// What the build says about the program: its version and the addresses configured for it
// (CMake options CLAVIMO_HOME_PAGE, CLAVIMO_UPDATE_URL, CLAVIMO_LICENSE).
namespace BuildInfo {
QString version();         // the project's version, e.g. "0.1.0"
QString homePage();        // empty when the build names none
QString updateUrl();       // the update service given at build time; empty by default
QString licence();         // SPDX identifier of the code's licence
QString keyboardCaption(); // "Clavimo", or "Clavimo by <home page>" when there is one
QString keyboardCaption(const QString &homePage); // the same for a given home page
} // namespace BuildInfo
