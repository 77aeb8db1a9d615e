// Statement files of the five formats for the tests and the benchmarks, written from the
// formats' field tables: one line or record of each at a time, joined with CR LF.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace tv::test {

// Lines joined with CR LF (and one at the end), in Windows-1252.
inline QByteArray Bestand(const QStringList& regels)
{
    QByteArray b;
    for (const QString& r : regels)
        b += r.toLatin1() + "\r\n";
    return b;
}

// A Rabobank CSV line: own account, value date, d/c, amount, counter account, name (field 7),
// booking date and the two descriptions (fields 11 and 12).
inline QString RaboCsv(const QString& eigen, const QString& val, const QString& dc, const QString& bedrag,
                       const QString& tegen = QStringLiteral("0987654321"), const QString& naam = QStringLiteral("NAAM"),
                       const QString& boek = {}, const QString& oms1 = QStringLiteral("OMSCHR1"),
                       const QString& oms2 = QStringLiteral("OMSCHR2"))
{
    return QStringLiteral("\"%1\",\"EUR\",%2,\"%3\",%4,\"%5\",\"%6\",%7,\"\",\"\",\"%8\",\"%9\"")
        .arg(eigen, val, dc, bedrag, tegen, naam, boek.isEmpty() ? val : boek, oms1, oms2);
}

// A 280-byte Rabobank record (the last two bytes CR LF): each field at its positions.
struct RaboVelden {
    QString eigen = QStringLiteral("0123456789");
    QString val = QStringLiteral("20100104");
    QString dc = QStringLiteral("C");
    QString bedrag = QStringLiteral("100.00");
    QString tegen = QStringLiteral("0987654321");
    QString boek = QStringLiteral("20100105");
    QString oms1 = QStringLiteral("OMSCHR1"), oms2 = QStringLiteral("OMSCHR2"), oms3 = QStringLiteral("OMSCHR3");
};
inline QByteArray RaboRecord(const RaboVelden& v)
{
    QByteArray r(280, ' ');
    auto zet = [&](int positie, int lengte, const QString& t) {
        const QByteArray b = t.toLatin1().left(lengte);
        r.replace(positie - 1, b.size(), b);
    };
    zet(1, 10, v.eigen);
    zet(11, 3, QStringLiteral("EUR"));
    zet(14, 8, v.val);
    zet(22, 1, v.dc);
    zet(23, 14, v.bedrag);
    zet(37, 10, v.tegen);
    zet(71, 8, v.boek);
    zet(87, 32, v.oms1);
    zet(119, 32, v.oms2);
    zet(151, 32, v.oms3);
    r[278] = '\r';
    r[279] = '\n';
    return r;
}

// An SKG line: reference, own account, date, amount in cents and the sixth field.
inline QString SkgRegel(const QString& ref, const QString& eigen, const QString& datum, const QString& centen,
                        const QString& zes)
{
    return QStringLiteral("\"%1\";\"%2\";\"%3\";%4;\"\";\"%5\"").arg(ref, eigen, datum, centen, zes);
}

// A Giro/Postbank line: own account, date, counter account, description, amount, "B" or not,
// second description.
inline QString GiroRegel(const QString& eigen, const QString& datum, const QString& tegen, const QString& oms1,
                         const QString& bedrag, const QString& bij, const QString& oms2 = QStringLiteral("OMS2"))
{
    return QStringLiteral("\"%1\",\"%2\",\"\",\"\",\"%3\",\"%4\",\"\",\"%5\",\"%6\",\"\",\"%7\"")
        .arg(eigen, datum, tegen, oms1, bedrag, bij, oms2);
}

// An MT940 statement of one account: its :25:, :28C: and the given lines.
inline QStringList Mt940Afschrift(const QString& rekening, const QString& nummer, const QStringList& regels)
{
    QStringList uit{QStringLiteral(":20:940S100104"), QStringLiteral(":25:") + rekening,
                    QStringLiteral(":28C:") + nummer, QStringLiteral(":60F:C100103EUR1000,00")};
    uit += regels;
    uit << QStringLiteral(":62F:C100104EUR1020,00");
    return uit;
}

} // namespace tv::test
