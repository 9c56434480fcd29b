/*
 * Answers the level questions that need the named kind references or the globals.
 */
#include "game/context.h"

#include "game/globals.h"
#include "game/kind_refs.h"

namespace pelko {

pk::Instance* LevelContext::editor_manager() const { return kinds::editormanager.first(w_); }

bool LevelContext::night() const { return global.modo_noche == 1; }

}  // namespace pelko
