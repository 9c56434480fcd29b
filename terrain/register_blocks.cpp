/*
 * Adds the block, spring, bumper and hazard descriptors to the shared kind registry one at a time,
 * along with blockcoin, score and powerupsprout from the entities folder.
 */
#include "engine/kind.h"
#include "entities/blockcoin.h"
#include "entities/powerupsprout.h"
#include "entities/score.h"
#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "terrain/blockbumper.h"
#include "terrain/blockp2.h"
#include "terrain/bumper.h"
#include "terrain/hazards.h"
#include "terrain/shard.h"
#include "terrain/spring.h"

namespace pelko {

// The block family, springs, bumpers, gates, hazards and what blocks release.
void register_blocks_kinds() {
  // Bound by reference, so the additions below land in the registry itself rather than in a local
  // copy.
  auto& r = pk::KindRegistry::get();
  for (const pk::KindDesc* k :
       {&blockparent::desc(), &block::desc(), &ICE::desc(), &blockp2::desc(), &block_rock::desc(),
        &block_ice::desc(), &shard::desc(), &blockbumper::desc(), &spring::desc(),
        &spring253::desc(), &bumper::desc(), &hurtsolid::desc(), &fillwater::desc(),
        &blockcoin::desc(), &score::desc(), &powerupsprout::desc()})
    r.add(*k);
}

}  // namespace pelko
