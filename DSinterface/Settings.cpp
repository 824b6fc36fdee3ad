/*
 * Chooses the one folder where QSettings keeps the files of the user's scope, and stores the
 * program's language there. KeepSettingsInConfigFolder has to run before a QSettings object is
 * made, since a changed path doesn't reach objects that exist already. Settings() opens a new
 * object on each call, so no settings object is held in between.
 */
#include "DSinterface/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "i18n/Catalogue.h"

namespace SETTINGS {

namespace {

const char* const Folder = "dstructs";
const char* const LanguageKey = "language";

QString Variable(const char* Name) { return QString::fromLocal8Bit(qgetenv(Name)); }

// The program's own file in the folder KeepSettingsInConfigFolder chose: dstructs.conf.
std::unique_ptr<QSettings> Settings()
{
    return std::make_unique<QSettings>(QSettings::UserScope, QString::fromLatin1(Folder));
}

} // namespace

QString ConfigFolder()
{
    // A relative XDG_CONFIG_HOME is to be ignored, as if it were not set.
    QString base = Variable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString home = Variable("HOME");
        if (home.isEmpty() || QDir::isRelativePath(home))
            return {};
        base = home + QStringLiteral("/.config");
    }
    // With HOME=/home/u and no XDG_CONFIG_HOME this is /home/u/.config/dstructs.
    const QString folder = QDir::cleanPath(base + QLatin1Char('/') + QString::fromLatin1(Folder));
    if (!QDir().mkpath(folder))
        return {};
    // mkpath also succeeds for a folder that exists already, which may be read-only, so writing is
    // checked apart.
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() ? folder : QString();
}

void KeepSettingsInConfigFolder()
{
    QString folder = ConfigFolder();
    if (folder.isEmpty()) {
        // Lives until exit, and takes what was written with it.
        static const std::unique_ptr<QTemporaryDir> scratch = std::make_unique<QTemporaryDir>();
        folder = scratch->path();
    }
    // Qt keeps a path for each format, so both are redirected; otherwise one of them would still
    // write to its default place.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

std::optional<I18N::TLanguage> RememberedLanguage()
{
    const QString name = Settings()->value(QString::fromLatin1(LanguageKey)).toString();
    return I18N::LanguageNamed(name.toStdString());
}

void RememberLanguage(I18N::TLanguage Language)
{
    const std::unique_ptr<QSettings> settings = Settings();
    settings->setValue(QString::fromLatin1(LanguageKey), QString::fromLatin1(I18N::LanguageCode(Language)));
    // Written out at once, without waiting for the object to go.
    settings->sync();
}

} // namespace SETTINGS
