#pragma once
// Qt's own texts in Italian: the file dialogs, the standard buttons and the context menus of the
// edit fields come from Qt's Italian translations (Debian's qt6-translations-l10n).

#include <memory>

class QTranslator;

namespace platform {

// Loads Qt's Italian translations and installs them in the application (made before). The
// translations stay installed as long as the returned object lives; null when they cannot be
// found, and Qt's texts then stay in English.
std::unique_ptr<QTranslator> InstallQtItalianTranslations();

}  // namespace platform
