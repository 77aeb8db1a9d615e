// Texts in test failures as text ("Kerkstraat 12"), not as the bytes of a QString. The
// printer finds this by the argument's own namespace, so it stands outside every namespace.
#pragma once

#include <QtCore/QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
