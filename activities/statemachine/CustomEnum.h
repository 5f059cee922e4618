#pragma once
// CustomEnum: an asset without fields that names an event: an asset named
// "evEndAnimation" stands for that event wherever a decision waits for it.
#include "activities/statemachine/AuthoredAsset.h"

// Event name asset (only its name is used).
class CustomEnum : public StatePattern::AuthoredAsset {};
