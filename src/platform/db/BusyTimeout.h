// How long a connection opened from now on waits for another connection's lock before a
// statement fails as busy: 10 s. A test of a busy file shortens it (and puts it back).
#pragma once

namespace tv::db {

void setStandaardBusyTimeout(int ms);

} // namespace tv::db
