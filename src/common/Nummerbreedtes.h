// The widths of an administration's numbers, as its settings record (UserGegevens) holds
// them and the session keeps a copy of them while the administration is open: the account,
// relation, article, invoice and booking numbers, and the count of a sub-total line. 0 is a
// width not set.
#pragma once

namespace tv::common {

struct Nummerbreedtes {
    int PositiesGrbnr = 0;
    int PositiesRelnr = 0;
    int PositiesArtnr = 0;
    int PositiesFaktnr = 0;
    int PositiesBoeknr = 0;
    int PositiesSubTelling = 0;
};

} // namespace tv::common
