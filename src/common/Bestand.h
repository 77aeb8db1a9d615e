// File and folder helpers. File names compare without regard to case, as the program's
// files were named on a platform that ignores case; "\" and "/" both separate folders.
#pragma once

#include "common/Voortgang.h"
#include "common/Weigering.h"
#include "platform/files/GewoonBestand.h"
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace tv::common {

// The name, as the folder spells it, of an existing entry whose name equals `naam` in any
// case (the exact spelling first); "" when there is none.
QString BestaandBestandNaam(const QString& folder, const QString& naam);
// The path of that entry; "" when there is none.
QString BestaandBestandPad(const QString& folder, const QString& naam);
// The path to use for a file of the folder: an existing one in any case, else the name as
// given.
QString BestandPad(const QString& folder, const QString& naam);

// True when a file or folder matches the path (wildcards allowed in its last part); a
// path ending in a separator tests that the folder exists.
bool FileExists(const QString& pad);
// True when the path names an existing folder.
bool FolderExists(const QString& pad);
bool FolderExistsAPI(const QString& pad);
// The number of ordinary files (no folders, no hidden files) that match the pattern.
int CountFiles(const QString& patroon);
// The path without blanks around it and without one trailing "\" (or "/").
QString StripTrailingBackslash(const QString& pad);
// The folder with one "/" at its end, every "\" as "/" (an empty text stays empty).
QString MetSlash(QString pad);

// A filled PKN annual-report workbook is saved under its template's name with this mark before
// the extension ("jaar.xlsx" as "jaar-A.xlsx"), in the year folder it was made from.
inline const QString JaarrapportWerkmapMerk = QStringLiteral("-A");
// Whether a file name is that of such a workbook: a workbook (.xlsx, .xlsm or .xls, in any
// case) whose name ends in the mark before its extension.
bool IsGevuldeJaarrapportWerkmap(const QString& naam);

// Writes the file under a temporary name and renames it into place, so that a failure
// leaves the old file whole. False with the reason in `fout` when it fails.
bool SchrijfBestandVeilig(const QString& pad, const QByteArray& inhoud, QString* fout = nullptr);

// A file the user chose, or that a file of the shared folder names, read only when it is a
// regular file (a link counts as what it points to) of at most `maxBytes`: a named pipe, a
// device or a folder is never read from, so none can block the program or fill its memory.
struct GelezenBestand {
    enum class Uitkomst { Gelezen, Ontbreekt, GeenBestand, TeGroot, Onleesbaar };
    Uitkomst uitkomst = Uitkomst::Ontbreekt;
    QByteArray inhoud;
    QString fout; // the system's reason when Onleesbaar
    bool gelezen() const { return uitkomst == Uitkomst::Gelezen; }
};
// The refusals of every reader of a file the user chose; see README "Files from outside".
inline const QString GeenGewoonBestandMelding = QStringLiteral("Het gekozen bestand is geen gewoon bestand.");
inline const QString TeGrootBestandMelding = QStringLiteral("Het bestand is te groot om in te lezen.");
// Why a file was not read, for a message: "Het bestand is niet aangetroffen.",
// GeenGewoonBestandMelding, TeGrootBestandMelding or the system's reason.
QString Reden(const GelezenBestand& b);
// The refusal of a file the person chose that is no regular file or is above its reader's
// limit: the reason, an empty line and the file's path, with the exclamation mark under the
// program's title. Nothing for any other outcome: a file read, or one missing or unreadable
// (a failure, which its reader reports as one).
std::optional<Weigering> BestandWeigering(const QString& pad, const GelezenBestand& b);
// The same refusal before a reader that opens the file itself (an archive, a workbook, a record
// file read as it goes): the path looked at, links followed, nothing opened. `maxBytes` below 0:
// no limit of size. Nothing for a regular file within the limit or for nothing at the path.
std::optional<Weigering> BestandWeigeringVooraf(const QString& pad, qint64 maxBytes = -1);
// `afkappen`: a larger file gives its first `maxBytes` instead of TeGroot.
GelezenBestand LeesGewoonBestand(const QString& pad, qint64 maxBytes, bool afkappen = false);
// True when the path names a regular file (links followed); nothing is opened.
using files::IsGewoonBestand;
// True when something that is no regular file is at the path (a folder, a named pipe, a device;
// links followed): the check before a reader that opens the file itself is handed a path the
// user chose, as opening a named pipe would wait for a writer. Nothing is opened.
using files::IsGeenGewoonBestand;

// A search of a folder (and on request its subfolders, those first) for names that match
// a pattern. "*.*" matches every name, "." and ".." included, as the program expects.
class clsFileFind : public QObject {
    Q_OBJECT
public:
    explicit clsFileFind(QObject* parent = nullptr) : QObject(parent) {}

    QString FileName() const { return fileName_; }
    void setFileName(const QString& patroon) { fileName_ = patroon; }
    // Always ends in a separator once set.
    QString FilePath() const { return filePath_; }
    void setFilePath(const QString& folder);
    bool Recursive() const { return recursive_; }
    void setRecursive(bool r) { recursive_ = r; }
    const QStringList& Result() const { return result_; }
    bool Searching() const { return searching_; }

    // Runs a whole search; returns when it has ended or was stopped. Meanwhile the window paints
    // (pending events at most every 50 ms, never the person's input).
    void SearchStart();
    // Asks a running search to stop (from a handler of its signals); otherwise nothing.
    void SearchStop();

signals:
    void DirChanged(QString& curDir);
    void SearchUpdated(QStringList& tempResult);

private:
    void SearchFolder(const QString& folder, const QString& patroon, bool recursief);
    Voortgangspomp* pomp_ = nullptr;
    QString fileName_;
    QString filePath_;
    bool recursive_ = false;
    QStringList result_;
    bool searching_ = false;
    bool stop_ = false;
};

} // namespace tv::common
