// The CAMT.053 reader on any bytes: against an IBAN and against an old number.
#include "Leesdoel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray b = tv::fuzz::Bytes(data, size);
    for (const QString& eigen : {QStringLiteral("NL44RABO0123456789"), QStringLiteral("123456789")})
        tv::fuzz::Controleer(tv::banking::LeesCamt053(b, eigen));
    return 0;
}
