#pragma once

#include <QTranslator>
#include <memory>

#include "i18n/Language.h"

// Installs in the application the translators of a language: the form's captions from the
// catalogue (uic asks for them by their Russian text) and Qt's own texts (its dialogs, an edit's
// menu) from Qt's translations. Removed when the object goes. One at a time.
class TTranslators {
public:
    explicit TTranslators(I18N::TLanguage Language);
    ~TTranslators();
    TTranslators(const TTranslators&) = delete;
    TTranslators& operator=(const TTranslators&) = delete;

    // The translators installed now, if any.
    static TTranslators* Installed();
    // Qt's own texts in another language; the form's follow the catalogue's language.
    void Use(I18N::TLanguage Language);

    // Whether Qt's translations of the language were found (English needs none).
    bool QtTranslated() const { return qtLoaded_; }

private:
    std::unique_ptr<QTranslator> form_;
    std::unique_ptr<QTranslator> qt_;
    bool qtLoaded_ = false;
};
