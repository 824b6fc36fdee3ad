/*
 * Feeds Qt's translation lookup from two sources: the catalogue for the form's texts and a loaded
 * qtbase file for Qt's own. Use swaps only the second. The application holds plain pointers to the
 * installed translators, so each is removed before it is destroyed.
 */
#include "DSinterface/Translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "i18n/Catalogue.h"

namespace {

// The form's class, the context uic translates its texts in.
const char* const FormContext = "TForm1";

class TFormTranslator : public QTranslator {
public:
    QString translate(const char* Context, const char* Source, const char*, int) const override
    {
        if (Source == nullptr || qstrcmp(Context, FormContext) != 0)
            return {};
        const char* text = I18N::FormText(Source);
        // The same pointer coming back means the catalogue has no other text; the null string lets
        // Qt try the next translator, then the source text.
        return text == Source ? QString() : QString::fromUtf8(text);
    }
    // Nothing is loaded into the base class, so it would call itself empty, and Qt announces no
    // language change when an empty translator is installed.
    bool isEmpty() const override { return false; }
};

TTranslators* installed = nullptr;

} // namespace

TTranslators::TTranslators(I18N::TLanguage Language)
    : form_(std::make_unique<TFormTranslator>()), qt_(std::make_unique<QTranslator>())
{
    QCoreApplication::installTranslator(form_.get());
    Use(Language);
    installed = this;
}

TTranslators::~TTranslators()
{
    QCoreApplication::removeTranslator(qt_.get());
    QCoreApplication::removeTranslator(form_.get());
    if (installed == this)
        installed = nullptr;
}

TTranslators* TTranslators::Installed() { return installed; }

void TTranslators::Use(I18N::TLanguage Language)
{
    QCoreApplication::removeTranslator(qt_.get());
    qt_ = std::make_unique<QTranslator>();
    qtLoaded_ = false;
    // Qt's texts are English already.
    if (Language != I18N::TLanguage::English) {
        qtLoaded_ = qt_->load(QStringLiteral("qtbase_") + QString::fromLatin1(I18N::LanguageCode(Language)),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (qtLoaded_)
            QCoreApplication::installTranslator(qt_.get());
    }
}
