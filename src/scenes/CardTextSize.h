#pragma once

class SceneObject;

// Keeps a world card's texts readable at the map grid's `scale`: a label whose letters
// would come out smaller than the full-size map's smallest is drawn larger, in a box as
// wide on screen as before, so it still wraps and shrinks to fit the card's room.
void keepCardTextReadable(SceneObject* card, float scale);
