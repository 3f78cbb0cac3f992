#include "WorkUnderWay.h"

namespace {
// Work may start inside other work (a product form's save has the client screen save the client).
int g_depth = 0;
}  // namespace

WorkUnderWay::WorkUnderWay()
{
    ++g_depth;
}

WorkUnderWay::~WorkUnderWay()
{
    --g_depth;
}

bool WorkUnderWay::any()
{
    return g_depth > 0;
}
