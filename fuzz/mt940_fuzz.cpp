// The MT940 reader on any bytes: against an IBAN and against an old number; and the :86:
// subfields of the bytes as one text.
#include "Leesdoel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray b = tv::fuzz::Bytes(data, size);
    for (const QString& eigen : {QStringLiteral("NL44RABO0123456789"), QStringLiteral("123456789")})
        tv::fuzz::Controleer(tv::banking::LeesMt940(b, eigen));
    tv::banking::LeesMt940Subvelden(QString::fromLatin1(b));
    return 0;
}
