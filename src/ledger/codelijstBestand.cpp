#include "ledger/codelijstBestand.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <array>

namespace tv::codelijst {

namespace {

std::function<bool(qint64)>& schrijfHook()
{
    static std::function<bool(qint64)> hook;
    return hook;
}

// The Windows-1252 byte of every character it holds.
const QHash<char16_t, uchar>& ansiTabel()
{
    static const QHash<char16_t, uchar> tabel = [] {
        QHash<char16_t, uchar> t;
        QStringDecoder dec("windows-1252");
        for (int b = 255; b >= 0; --b) {
            const char c = char(b);
            const QString u = dec.decode(QByteArrayView(&c, 1));
            if (u.size() == 1 && u[0] != QChar::ReplacementCharacter)
                t.insert(u[0].unicode(), uchar(b));
        }
        return t;
    }();
    return tabel;
}

} // namespace

QString Record::schoneTekst() const
{
    QString t = tekst;
    t.remove(QChar(u'\0'));
    return t.trimmed();
}

const std::vector<Tabel>& Tabellen()
{
    static const std::vector<Tabel> t = {
        {QStringLiteral("Aanmaancodering"), QStringLiteral("aanmaankd.dat")},
        {QStringLiteral("Artikelgroepen"), QStringLiteral("artgrpkd.dat")},
        {QStringLiteral("Kostenplaatsen"), QStringLiteral("kstpl.dat")},
        {QStringLiteral("Journaalpost teksten"), QStringLiteral("jptxt.dat")},
        {QStringLiteral("Relatiegroepen"), QStringLiteral("relgrpkd.dat")},
        {QStringLiteral("Betaalwijzen"), QStringLiteral("betkd.dat")},
        {QStringLiteral("Mailcodering"), QStringLiteral("mailkd.dat")},
        {QStringLiteral("Rayoncodering"), QStringLiteral("rayonkd.dat")},
        {QStringLiteral("Aanschrijfwijze"), QStringLiteral("aanschrijfkd.dat")},
        {QStringLiteral("Vertegenwoordigers"), QStringLiteral("vertkd.dat")},
        {QStringLiteral("Verzendcodering"), QStringLiteral("vzkode.dat")},
        {QStringLiteral("Landentabel"), QStringLiteral("landkd.dat")},
        {QStringLiteral("Titel/predikaat"), QStringLiteral("adelkd.dat")},
        {QStringLiteral("Titulatuur"), QStringLiteral("titelkd.dat")},
        {QStringLiteral("Voorzetsels"), QStringLiteral("voorzetsel.dat")},
        {QStringLiteral("Prijsgroep"), QStringLiteral("prijsgrpkd.dat")},
        {QStringLiteral("Leden - Burg. staat"), QStringLiteral("burgstaat.dat")},
        {QStringLiteral("Leden - Gezinsrelatie"), QStringLiteral("relatie.dat")},
        {QStringLiteral("Leden - Lidsoort"), QStringLiteral("lidsoort.dat")},
        {QStringLiteral("Leden - Lidgroep"), QStringLiteral("lidgroep.dat")},
    };
    return t;
}

QByteArray codeer(const Record& r)
{
    QByteArray b(RecordLengte, ' ');
    b[0] = char(quint16(r.actief) & 0xff);
    b[1] = char((quint16(r.actief) >> 8) & 0xff);
    const auto& tabel = ansiTabel();
    int n = 0;
    for (int i = 0; i < r.tekst.size() && n < TekstLengte; ++i) {
        QChar c = r.tekst[i];
        if (c.isHighSurrogate() && i + 1 < r.tekst.size() && r.tekst[i + 1].isLowSurrogate())
            ++i; // one character outside the code page
        const auto it = tabel.find(c.unicode());
        b[2 + n++] = it != tabel.end() && !c.isSurrogate() ? char(*it) : '?';
    }
    return b;
}

Record decodeer(const char* data, int lengte)
{
    QByteArray b(data, std::min(lengte, RecordLengte));
    if (b.size() < RecordLengte)
        b.append(QByteArray(RecordLengte - b.size(), '\0'));
    Record r;
    r.actief = qint16(quint16(uchar(b[0])) | (quint16(uchar(b[1])) << 8));
    QStringDecoder dec("windows-1252");
    r.tekst = dec.decode(QByteArrayView(b.constData() + 2, TekstLengte));
    return r;
}

bool lees(const QString& pad, int aantal, std::vector<Record>& uit, QString* fout)
{
    uit.assign(std::size_t(std::max(0, aantal)), Record{0, QString(TekstLengte, QChar(u'\0'))});
    QFile f(pad);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (fout)
            *fout = f.errorString();
        return false;
    }
    const QByteArray data = f.read(qint64(aantal) * RecordLengte);
    for (int i = 0; i < aantal; ++i) {
        const qint64 begin = qint64(i) * RecordLengte;
        if (begin >= data.size())
            break;
        uit[std::size_t(i)] = decodeer(data.constData() + begin, int(std::min<qint64>(RecordLengte, data.size() - begin)));
    }
    return true;
}

bool schrijf(const QString& pad, const std::vector<Record>& records, QString* fout)
{
    QByteArray data;
    data.reserve(qsizetype(records.size()) * RecordLengte);
    for (const Record& r : records)
        data += codeer(r);
    QSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) {
        if (fout)
            *fout = f.errorString();
        return false;
    }
    // Written record by record, so a failing disk shows up where it fails.
    for (qint64 pos = 0; pos < data.size(); pos += RecordLengte) {
        if ((schrijfHook() && !schrijfHook()(pos)) || f.write(data.constData() + pos, RecordLengte) != RecordLengte) {
            if (fout)
                *fout = f.errorString().isEmpty() ? QStringLiteral("schrijffout") : f.errorString();
            f.cancelWriting();
            return false;
        }
    }
    if (!f.commit()) {
        if (fout)
            *fout = f.errorString();
        return false;
    }
    return true;
}

bool maakAan(const QString& pad, int aantal, QString* fout)
{
    std::vector<Record> records(std::size_t(aantal), Record{0, NietIngesteld});
    return schrijf(pad, records, fout);
}

bool LaadOmschrijvingTabel(const QString& pad, std::vector<Regel>& regels, QString* fout)
{
    bool ok = true;
    if (!QFile::exists(pad))
        ok = maakAan(pad, AantalRecords, fout);
    std::vector<Record> records;
    if (!lees(pad, AantalRecords, records, ok ? fout : nullptr))
        ok = false;
    regels.clear();
    for (const Record& r : records) {
        const QString t = r.schoneTekst();
        if (!t.isEmpty())
            regels.push_back({t, r.inGebruik()});
        else
            regels.push_back({NietIngesteld, false});
    }
    return ok;
}

bool SaveOmschrijvingTabel(const QString& pad, const std::vector<Regel>& regels, QString* fout)
{
    std::vector<Record> records;
    records.reserve(regels.size());
    for (const Regel& r : regels)
        records.push_back({qint16(r.aangevinkt ? -1 : 0), r.tekst});
    return schrijf(pad, records, fout);
}

int ZoekTabel(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return -1;
    const auto& tabellen = Tabellen();
    for (std::size_t i = 0; i < tabellen.size(); ++i)
        if (tabellen[i].naam.startsWith(t, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

void setSchrijfHook(std::function<bool(qint64)> hook)
{
    schrijfHook() = std::move(hook);
}

} // namespace tv::codelijst
