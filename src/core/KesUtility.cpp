/*
 * Sets a render layer on a whole subtree, parent before children, by recursion; the name overload
 * only resolves the number first.
 */
#include "core/KesUtility.h"

void KesUtility::ChangeLayer(SceneObject* trans, int layer) {
  if (trans == nullptr) {
    return;
  }
  trans->setLayer(layer);
  for (int i = 0; i < trans->childCount(); ++i) {
    ChangeLayer(trans->child(i), layer);
  }
}

void KesUtility::ChangeLayer(SceneObject* trans, const std::string& layerName) {
  ChangeLayer(trans, Layers::nameToLayer(layerName));
}
