#include "platform/settingsstore.h"

#include "platform/atomicfilewriter.h"
#include "platform/failurereasons.h"
#include "platform/legacyconversions.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/userfile.h"
#include "platform/xdgfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// QSettings reads "/" in a name as a step into a subgroup; our sections and keys are flat names
// that may hold anything (registry paths hold "\", old layouts hold blanks), so "/" and the
// escape character itself are hidden from it. The empty name, which QSettings cannot hold,
// becomes a lone "%", which no other name can encode to.
QString encodeName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("%");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char('/'))
            out += QLatin1String("%2F");
        else
            out += c;
    }
    return out;
}

QString decodeName(const QString& stored)
{
    if (stored == QLatin1String("%"))
        return {};
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i) == QLatin1Char('%') && i + 2 < stored.size()) {
            const QStringView code = QStringView(stored).mid(i + 1, 2);
            if (code.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0) {
                out += QLatin1Char('%');
                i += 2;
                continue;
            }
            if (code.compare(QLatin1String("2F"), Qt::CaseInsensitive) == 0) {
                out += QLatin1Char('/');
                i += 2;
                continue;
            }
        }
        out += stored.at(i);
    }
    return out;
}

bool sameName(const QString& storedEncoded, const QString& name)
{
    return decodeName(storedEncoded).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace
{

// The whole of the file at path, with the stamp of the file that was read. Anything but a plain
// file is refused without waiting for it, and so is a file past any settings file's size.
UserFile::Contents readWhole(const QString& path, QByteArray& bytes, struct stat& info)
{
    UserFile::Contents read = UserFile::read(path, SettingsStore::kMaxBytes, UserFile::Excess::Refuse, &info);
    bytes = std::move(read.bytes);
    return read;
}

// The names of the settings map: "group/key", both encoded as encodeName() does; a name without
// "/" is a key of the file's [General] section, which no caller reads but every write keeps.
QString fullName(const QString& group, const QString& key)
{
    return group + QLatin1Char('/') + key;
}

// The groups of the map, each once, in the map's order.
QStringList childGroups(const SettingsIniFormat::Map& values)
{
    QStringList groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash <= 0)
            continue;
        const QString group = it.key().left(slash);
        if (groups.isEmpty() || groups.back() != group)
            groups << group;
    }
    groups.removeDuplicates();
    return groups;
}

// The keys right inside group (none deeper down).
QStringList childKeys(const SettingsIniFormat::Map& values, const QString& group)
{
    QStringList keys;
    const QString prefix = group + QLatin1Char('/');
    for (auto it = values.lowerBound(prefix); it != values.cend() && it.key().startsWith(prefix); ++it) {
        const QString key = it.key().sliced(prefix.size());
        if (!key.isEmpty() && !key.contains(QLatin1Char('/')))
            keys << key;
    }
    return keys;
}

// Names are matched without regard to case, as the registry the settings came from matched
// them: a key written as "CalcHeight" is the same setting when read as "calcheight". The
// spelling first written is the one kept in the file.
QString findGroup(const SettingsIniFormat::Map& values, const QString& section)
{
    const QString exact = encodeName(section);
    const QStringList groups = childGroups(values);
    if (groups.contains(exact))
        return exact;
    for (const QString& group : groups) {
        if (sameName(group, section))
            return group;
    }
    return {};
}

QStringList findGroups(const SettingsIniFormat::Map& values, const QString& section)
{
    QStringList found;
    for (const QString& group : childGroups(values)) {
        if (sameName(group, section))
            found << group;
    }
    return found;
}

QString findKey(const SettingsIniFormat::Map& values, const QString& group, const QString& key)
{
    const QString exact = encodeName(key);
    if (values.contains(fullName(group, exact)))
        return exact;
    for (const QString& stored : childKeys(values, group)) {
        if (sameName(stored, key))
            return stored;
    }
    return {};
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultPath())
{
}

SettingsStore::SettingsStore(const QString& iniPath, FileSystem& files) : m_path(iniPath), m_files(files)
{
    // A file that cannot be read now holds the user's choices: this run leaves it as it is.
    QString error;
    if (!reload(&error, &m_startRead))
        qWarning("%s: %s", qPrintable(QDir::toNativeSeparators(m_path)), qPrintable(error));
    m_writeSoon.setSingleShot(true);
    m_writeSoon.setInterval(0);
    QObject::connect(&m_writeSoon, &QTimer::timeout, [this] { write(nullptr, OnFailure::Tell); });
}

SettingsStore::~SettingsStore()
{
    // The message boxes and the message table may be gone by now: neither is used any more.
    m_messages = nullptr;
    m_boxes = nullptr;
    if (!m_changes.empty())
        write(nullptr, OnFailure::Quiet);
}

QString SettingsStore::defaultPath()
{
    return XdgFolders::configHome() + QLatin1String("/Quorvela/QVL.ini");
}

QString SettingsStore::unreadableReason(const MessageTable& messages) const
{
    return unreadableAtStart() ? UserFile::reason(m_startRead, messages) : QString();
}

void SettingsStore::tellFailuresThrough(const MessageTable& messages, MessageBoxes& boxes)
{
    m_messages = &messages;
    m_boxes = &boxes;
}

QString SettingsStore::GetSetting(const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    const auto direct = m_values.constFind(fullName(encodeName(section), encodeName(key)));
    if (direct != m_values.cend())
        return direct.value();
    const QString group = findGroup(m_values, section);
    if (group.isEmpty())
        return defaultValue;
    const QString stored = findKey(m_values, group, key);
    if (stored.isEmpty())
        return defaultValue;
    return m_values.value(fullName(group, stored), defaultValue);
}

void SettingsStore::SaveSetting(const QString& section, const QString& key, const QString& value)
{
    QString group = findGroup(m_values, section);
    if (group.isEmpty())
        group = encodeName(section);
    QString stored = findKey(m_values, group, key);
    if (stored.isEmpty())
        stored = encodeName(key);
    // The windows store their state at every load and unload: a value that is already so
    // costs no write (and no wait for the disk before the first paint).
    const auto current = m_values.constFind(fullName(group, stored));
    if (current != m_values.cend() && current.value() == value)
        return;
    record({fullName(group, stored), value});
}

void SettingsStore::DeleteSetting(const QString& section, const QString& key)
{
    for (const QString& group : findGroups(m_values, section)) {
        for (const QString& stored : childKeys(m_values, group)) {
            if (sameName(stored, key))
                record({fullName(group, stored), std::nullopt});
        }
    }
}

void SettingsStore::DeleteSection(const QString& section)
{
    for (const QString& group : findGroups(m_values, section))
        record({group, std::nullopt, true});
}

QStringList SettingsStore::keys(const QString& section) const
{
    QStringList result;
    const QString group = findGroup(m_values, section);
    if (group.isEmpty())
        return result;
    for (const QString& stored : childKeys(m_values, group))
        result << decodeName(stored);
    return result;
}

// Booleans are read as the old runtime read them, so settings written by hand or by older
// versions keep their meaning: "True"/"False" in any case, or a number (zero is false).
bool SettingsStore::getBool(const QString& section, const QString& key, bool defaultValue) const
{
    return LegacyConversions::toFlag(GetSetting(section, key, QString())).value_or(defaultValue);
}

void SettingsStore::saveBool(const QString& section, const QString& key, bool value)
{
    SaveSetting(section, key, LegacyConversions::fromFlag(value));
}

// A number that does not fit or does not read gives the default: the caller's step then keeps
// what it had, which is what a failed conversion did before.
int SettingsStore::getInt(const QString& section, const QString& key, int defaultValue) const
{
    return LegacyConversions::toWholeNumber(GetSetting(section, key, QString())).value_or(defaultValue);
}

void SettingsStore::saveInt(const QString& section, const QString& key, int value)
{
    SaveSetting(section, key, QString::number(value));
}

bool SettingsStore::sync(QString* error)
{
    return write(error, OnFailure::Tell);
}

SettingsStore::Stamp SettingsStore::stampNow() const
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0) {
        // A name that leads nowhere (a chain of links that goes round, a folder that may not be
        // entered) still stands for the user's file: only a missing one is no file at all.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {.exists = true};
    }
    return {true, info.st_dev, info.st_ino, info.st_size,
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool SettingsStore::reload(QString* error, UserFile::Contents* failure)
{
    const Stamp now = stampNow();
    if (now == m_stamp)
        return true;
    SettingsIniFormat::Map base;
    Stamp read;
    if (now.exists) {
        QByteArray bytes;
        struct stat info {
        };
        const UserFile::Contents file = readWhole(m_path, bytes, info);
        if (file.problem != UserFile::Problem::None) {
            if (file.problem != UserFile::Problem::Missing) {
                if (failure)
                    *failure = file;
                if (error)
                    *error = m_messages ? UserFile::reason(file, *m_messages) : UserFile::systemReason(file);
                return false;
            }
        } else {
            read = {true, info.st_dev, info.st_ino, info.st_size,
                    qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
            // A line that does not read is no setting: the others are kept, and the next write
            // leaves it out. (Refusing the whole file would lose every setting in it.)
            SettingsIniFormat::parse(bytes, base);
        }
    }
    m_values = std::move(base);
    for (const Change& change : m_changes)
        apply(change);
    m_stamp = read;
    return true;
}

void SettingsStore::apply(const Change& change)
{
    if (change.value) {
        m_values.insert(change.name, *change.value);
        return;
    }
    m_values.remove(change.name);
    if (!change.group)
        return;
    const QString prefix = change.name + QLatin1Char('/');
    auto it = m_values.lowerBound(prefix);
    while (it != m_values.end() && it.key().startsWith(prefix))
        it = m_values.erase(it);
}

void SettingsStore::record(Change change)
{
    apply(change);
    // Held for this run only: the file keeps the user's choices, which this run never knew.
    if (unreadableAtStart())
        return;
    m_changes.push_back(std::move(change));
    // As the settings have always been kept: a change reaches the disk once the event loop
    // runs again, without waiting for the program's end.
    if (QCoreApplication::instance() && !m_writeSoon.isActive())
        m_writeSoon.start();
}

bool SettingsStore::write(QString* error, OnFailure onFailure)
{
    m_writeSoon.stop();
    // Once the name reads again the changes would go on top of the user's file, and this run's
    // defaults (the window's place, the options every close saves) over the user's choices. A
    // save the user asked for (a layout, the protection's record of the desktop's locks) is told
    // as not done: the caller asks for the reason.
    if (unreadableAtStart()) {
        if (!error)
            return true;
        *error = FailureReasons::kNotReadAtStart;
        return false;
    }
    QString problem;
    if (reload(&problem)) {
        if (m_changes.empty())
            return true;
        // A file the next start would refuse to read is not written: the one on the disk stays.
        const QByteArray text = SettingsIniFormat::render(m_values);
        const AtomicFileWriter::Result saved =
            text.size() > SettingsStore::kMaxBytes
                ? AtomicFileWriter::Result{false,
                                           FailureReasons::kLargerThanRead.arg(
                                               QLocale().formattedDataSize(SettingsStore::kMaxBytes, 0))}
                : AtomicFileWriter(m_files).write(m_path, text);
        if (saved.written) {
            m_changes.clear();
            m_stamp = stampNow();
            m_failureShown = false;
            return true;
        }
        problem = saved.error;
    }
    if (error) {
        *error = problem;
        // The caller tells the user; the writes after it say nothing more until one succeeds.
        m_failureShown = true;
    }
    failed(problem, error ? OnFailure::Quiet : onFailure);
    return false;
}

void SettingsStore::failed(const QString& error, OnFailure onFailure)
{
    const QString path = QDir::toNativeSeparators(m_path);
    // Also for whoever reads the session's log: the box may never be seen (a logout).
    qWarning("%s: %s", qPrintable(path), qPrintable(error));
    // Changes that keep failing say so once, not at every option the user touches.
    if (onFailure == OnFailure::Quiet || m_failureShown || !m_messages || !m_boxes)
        return;
    m_failureShown = true;
    m_boxes->show(
        m_messages->TextoRecurso(kNotSavedGroup, path, FailureReasons::inLanguage(*m_messages, error)),
        MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}
