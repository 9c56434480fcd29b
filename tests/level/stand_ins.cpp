#include "stand_ins.h"

namespace pelko::test {

PK_DEFINE_KIND(ground)
PK_DEFINE_KIND(spring)
PK_DEFINE_KIND(score)
PK_DEFINE_KIND(ICE)
PK_DEFINE_KIND(coin)
PK_DEFINE_KIND(bystander)
PK_DEFINE_KIND(reserveitem)
PK_DEFINE_KIND(slider)
PK_DEFINE_KIND(autoscroll)
PK_DEFINE_KIND(pelko_editor)

}  // namespace pelko::test
