#include "reports/VerslagEindbalansRapport.h"

#include "printing/PrintService.h"

namespace tv::reports {

void VerslagEindbalansRapport::Afdrukken(PrintService& p, int, int, bool)
{
    p.PrintPageHeader();
}

} // namespace tv::reports
