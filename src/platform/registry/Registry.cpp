#include "platform/registry/Registry.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

namespace tv::registry {

namespace {

// The marker that says a key exists; value names of the program never start with "@".
const QString KeyMarker = QStringLiteral("@key");

QString group(const QString& keyPath)
{
    QString g = keyPath;
    g.replace(u'\\', u'/');
    while (g.startsWith(u'/'))
        g.remove(0, 1);
    while (g.endsWith(u'/'))
        g.chop(1);
    return g;
}

QString defaultFolder()
{
    const QString env = qEnvironmentVariable("TRESVANA_SETTINGS_DIR");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kelva");
}

// The stored spelling of a key path and value name: names compare without case, as the
// program expects of the registry. Path segments not found keep the spelling asked for.
QString resolve(QSettings& s, const QString& g, const QString& name)
{
    QString path;
    bool found = true;
    for (const QString& part : g.split(u'/', Qt::SkipEmptyParts)) {
        QString real = part;
        if (found) {
            s.beginGroup(path);
            const QStringList groups = s.childGroups();
            s.endGroup();
            found = false;
            for (const QString& c : groups)
                if (c.compare(part, Qt::CaseInsensitive) == 0) {
                    real = c;
                    found = true;
                    break;
                }
        }
        path += (path.isEmpty() ? QString() : QStringLiteral("/")) + real;
    }
    if (name.isEmpty())
        return path;
    QString realName = name;
    if (found) {
        s.beginGroup(path);
        const QStringList keys = s.childKeys();
        s.endGroup();
        for (const QString& k : keys)
            if (k.compare(name, Qt::CaseInsensitive) == 0) {
                realName = k;
                break;
            }
    }
    return path.isEmpty() ? realName : path + u'/' + realName;
}

} // namespace

Registry::Registry() : Registry(defaultFolder()) {}

Registry::Registry(const QString& folder)
{
    QDir().mkpath(folder);
    user_ = std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("Tresvana.conf")), QSettings::IniFormat);
    machine_ = std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("Tresvana-machine.conf")),
                                           QSettings::IniFormat);
}

Registry::~Registry() = default;

QSettings& Registry::store(RegistryRoot root) const
{
    return root == RegistryRoot::CurrentUser ? *user_ : *machine_;
}

QString Registry::fileName(RegistryRoot root) const { return store(root).fileName(); }

bool Registry::KeyExists(RegistryRoot root, const QString& keyPath) const
{
    const QString g = group(keyPath);
    if (g.isEmpty())
        return true;
    QSettings& s = store(root);
    s.sync();
    return s.contains(resolve(s, g, KeyMarker));
}

QString Registry::GetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& name) const
{
    if (!KeyExists(root, keyPath) || name.isEmpty())
        return {};
    QSettings& s = store(root);
    const QVariant v = s.value(resolve(s, group(keyPath), name));
    if (!v.isValid() || v.typeId() == QMetaType::QStringList)
        return {};
    return v.toString();
}

bool Registry::SetRegistryValue(RegistryRoot root, const QString& keyPath, const QString& name, const QString& value)
{
    if (name.isEmpty() || name.startsWith(u'@') || !KeyExists(root, keyPath))
        return false;
    QSettings& s = store(root);
    s.setValue(resolve(s, group(keyPath), name), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Registry::CreateRegistryKey(RegistryRoot root, const QString& keyPath)
{
    const QString g = group(keyPath);
    if (g.isEmpty())
        return true;
    QSettings& s = store(root);
    QString path;
    for (const QString& part : g.split(u'/', Qt::SkipEmptyParts)) {
        path += (path.isEmpty() ? QString() : QStringLiteral("/")) + part;
        const QString marker = resolve(s, path, KeyMarker);
        if (!s.contains(marker))
            s.setValue(marker, QStringLiteral("1"));
    }
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Registry::DeleteRegistryValue(RegistryRoot root, const QString& keyPath, const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'@') || !KeyExists(root, keyPath))
        return false;
    QSettings& s = store(root);
    s.remove(resolve(s, group(keyPath), name));
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace tv::registry
