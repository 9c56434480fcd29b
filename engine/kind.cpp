/*
 * Answers questions about kinds at run time: which contact handlers one has, and which kind goes
 * by a name or stored id. A contact table is built when first asked for, and minds searches it.
 * Both the table and the answers of minds are then kept in the descriptor.
 */
#include "engine/kind.h"

#include "engine/instance.h"

namespace pk {

void ContactTable::set(const KindDesc* target, Fn fn) {
  for (auto& e : entries_)
    if (e.target == target) {
      e.fn = std::move(fn);
      return;
    }
  entries_.push_back({target, std::move(fn)});
}

void ContactTable::remove(const KindDesc* target) {
  std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
}

const ContactTable& KindDesc::contacts() const {
  if (!table_) {
    table_ = std::make_unique<ContactTable>();
    if (build_contacts) build_contacts(*table_);
  }
  return *table_;
}

// An entry matches through the other kind's parents, so naming a family covers its children. The
// first answer for a kind is final.
bool KindDesc::minds(const KindDesc& other) const {
  for (const auto& [k, yes] : minds_)
    if (k == &other) return yes;
  bool yes = false;
  for (const auto& e : contacts().entries()) yes = yes || other.is(*e.target);
  minds_.push_back({&other, yes});
  return yes;
}

KindRegistry& KindRegistry::get() {
  static KindRegistry r;
  return r;
}

// The first kind to claim a name keeps it, while a stored id goes to the latest.
void KindRegistry::add(const KindDesc& k, std::string_view stored_id) {
  if (!by_name_.count(k.name)) {
    all_.push_back(&k);
    by_name_[k.name] = &k;
  }
  if (stored_id.empty() && k.stored_id) stored_id = k.stored_id;
  if (!stored_id.empty()) {
    by_id_[std::string(stored_id)] = &k;
    id_of_[&k] = std::string(stored_id);
  }
}

const KindDesc* KindRegistry::by_name(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

const KindDesc* KindRegistry::by_stored_id(std::string_view id) const {
  auto it = by_id_.find(std::string(id));
  return it == by_id_.end() ? nullptr : it->second;
}

std::string_view KindRegistry::stored_id(const KindDesc& k) const {
  auto it = id_of_.find(&k);
  return it == id_of_.end() ? std::string_view{} : std::string_view(it->second);
}

}  // namespace pk
