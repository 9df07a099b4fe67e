// What nearly every panel is written with; see docs/panels.md. For .cpp files: a header names only what it needs.
#pragma once

#include "core/store/notifications.h"
#include "engine/app/director.h"
#include "engine/base/text.h"
#include "engine/scene/action.h"
#include "ui/kit/layout.h"
#include "ui/kit/rows.h"
#include "ui/kit/stage.h"
#include "ui/kit/taps.h"
#include "ui/kit/web_call.h"
#include "ui/popups/ui_hinting.h"
#include "ui/popups/ui_loading.h"
#include "ui/popups/ui_message_box_ex.h"
#include "ui/popups/ui_popups.h"
