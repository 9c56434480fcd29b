/*
 * Holds the advert service in use as a plain pointer, without owning it.
 */
#include "engine/adverts.h"

namespace pk {

namespace {
NoAdverts desktop_adverts;
Adverts* current = &desktop_adverts;
}  // namespace

Adverts& adverts() { return *current; }
void set_adverts(Adverts* a) { current = a ? a : &desktop_adverts; }

}  // namespace pk
