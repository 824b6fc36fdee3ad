#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "DSinterface/Settings.h"

namespace {

// Sets or unsets the variables for one test, and puts them back.
class TEnvironment {
public:
    TEnvironment(std::initializer_list<std::pair<const char*, const char*>> Values)
    {
        for (const auto& [name, value] : Values) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value != nullptr)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~TEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// What Qt's file dialog writes when it closes: its history, in the "QtProject" settings.
void UseFileDialog()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QDir::tempPath());
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QTemporaryDir home;
};

TEST_F(SettingsTest, ConfigFolderFollowsXdg)
{
    const std::string base = home.path().toStdString();
    const std::string file = base + "/a-file";
    const std::string xdgBase = base + "/xdg";
    QFile(QString::fromStdString(file)).open(QIODevice::WriteOnly);
    struct TCase {
        const char* Xdg;
        const char* Home;
        QString Folder;
    } cases[] = {
        {nullptr, base.c_str(), home.path() + QStringLiteral("/.config/dstructs")},
        {xdgBase.c_str(), base.c_str(), home.path() + QStringLiteral("/xdg/dstructs")},
        // A relative XDG_CONFIG_HOME is ignored.
        {"relative", base.c_str(), home.path() + QStringLiteral("/.config/dstructs")},
        {nullptr, nullptr, QString()},
        {"", "", QString()},
        // A folder that cannot be made.
        {file.c_str(), base.c_str(), QString()},
    };
    for (const TCase& c : cases) {
        const std::string xdg = c.Xdg ? c.Xdg : "";
        const TEnvironment environment{{"XDG_CONFIG_HOME", c.Xdg ? xdg.c_str() : nullptr}, {"HOME", c.Home}};
        EXPECT_EQ(SETTINGS::ConfigFolder(), c.Folder) << (c.Xdg ? c.Xdg : "(unset)");
    }
}

// The language chosen and the file dialog's history land in the program's folder and nowhere
// else; no settings file is left in the folder above it.
TEST_F(SettingsTest, WhatIsRememberedIsKeptInTheConfigFolder)
{
    const std::string base = home.path().toStdString();
    {
        const TEnvironment environment{{"XDG_CONFIG_HOME", nullptr}, {"HOME", base.c_str()}};
        SETTINGS::KeepSettingsInConfigFolder();
        EXPECT_FALSE(SETTINGS::RememberedLanguage());
        SETTINGS::RememberLanguage(I18N::TLanguage::English);
        UseFileDialog();
    }
    const QString folder = home.path() + QStringLiteral("/.config/dstructs");
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/dstructs.conf")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/QtProject.conf")));
    EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/.config/QtProject.conf")));
    {
        const TEnvironment environment{{"XDG_CONFIG_HOME", nullptr}, {"HOME", base.c_str()}};
        SETTINGS::KeepSettingsInConfigFolder();
        EXPECT_EQ(SETTINGS::RememberedLanguage(), I18N::TLanguage::English);
    }
}

// Without HOME or XDG_CONFIG_HOME the program works and remembers nothing: no ".config" is made
// at the root of the file system, nor in the current folder.
TEST_F(SettingsTest, WithoutAConfigFolderNothingIsKept)
{
    ASSERT_FALSE(QFile::exists(QStringLiteral("/.config"))) << "left by something else; the test cannot tell";
    const QString current = QDir::currentPath();
    QDir::setCurrent(home.path());
    {
        const TEnvironment environment{{"XDG_CONFIG_HOME", nullptr}, {"HOME", nullptr}};
        SETTINGS::KeepSettingsInConfigFolder();
        SETTINGS::RememberLanguage(I18N::TLanguage::English);
        UseFileDialog();
        EXPECT_EQ(SETTINGS::RememberedLanguage(), I18N::TLanguage::English) << "kept while the program runs";
    }
    QDir::setCurrent(current);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/.config")));
    EXPECT_TRUE(
        QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

} // namespace
