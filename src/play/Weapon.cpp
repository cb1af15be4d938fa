/*
 * Exposes a thrown weapon's attack and critical flag as named fields.
 */
#include "play/Weapon.h"

STOVANEL_REGISTER_BEHAVIOUR(Weapon)

void Weapon::fields(FieldVisitor& v) {
  v.field("mn_Attack", mn_Attack);
  v.field("mbln_Critical", mbln_Critical);
}
