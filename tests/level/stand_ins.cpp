/*
 * Defines, once for the whole program, the four kinds the header only declares.
 */
#include "stand_ins.h"

namespace pelko::test {

PK_DEFINE_KIND(coin)
PK_DEFINE_KIND(bystander)
PK_DEFINE_KIND(slider)
PK_DEFINE_KIND(autoscroll)

}  // namespace pelko::test
