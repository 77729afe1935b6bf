// A core header that uses a dialog: the layer check must refuse it.
#pragma once
#include "ui/dialog.h"
