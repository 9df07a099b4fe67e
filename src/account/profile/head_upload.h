// Changing the player's head picture: the host makes one, it is uploaded, and the account service confirms it.
#pragma once

#include "core/hall.h"
#include "engine/base/ref.h"

namespace hall::head_upload {

// The steps belong to `page`: its requests keep it alive, and a picture that comes after its end is ignored.
void start(Ref* page);

}  // namespace hall::head_upload
