/*
 * Supplies the kind definition for panelx, whose handlers are inline in its header.
 */
#include "level/panelx.h"

#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(panelx)

}  // namespace pelko
