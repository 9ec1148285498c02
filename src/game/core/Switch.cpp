#include "game/core/Switch.h"
