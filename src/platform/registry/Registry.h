// The settings store the program keeps as "registry" values: text values under key paths
// ("Software\Kelva\Tresvana\CurrentVersion") below two roots, the current user and the
// local machine. Each root is an INI file; the environment variable TRESVANA_SETTINGS_DIR
// points both at another folder (every test does).
//
// As the program expects, reading or writing never creates a key: a write under a key that
// was not made with createKey() fails and reports false.
#pragma once

#include <QtCore/QString>
#include <memory>

class QSettings;

namespace tv::registry {

enum class RegistryRoot { CurrentUser, LocalMachine };

// The constants the program passes as root keys.
inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

class Registry {
public:
    // The user's own settings files, or those in TRESVANA_SETTINGS_DIR when it is set.
    Registry();
    // Both files in this folder.
    explicit Registry(const QString& folder);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    QString fileName(RegistryRoot root) const;

    // The value's text; empty when the key or the value does not exist.
    QString GetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& name) const;
    // True when the key exists and the value was written.
    bool SetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& name, const QString& value);
    // Makes the key and every key above it; true when it exists afterwards.
    bool CreateRegistryKey(RegistryRoot root, const QString& keyPath);
    bool KeyExists(RegistryRoot root, const QString& keyPath) const;
    bool DeleteRegistryValue(RegistryRoot root, const QString& keyPath, const QString& name);

private:
    QSettings& store(RegistryRoot root) const;
    std::unique_ptr<QSettings> user_;
    std::unique_ptr<QSettings> machine_;
};

} // namespace tv::registry
