#include "nombre.h"
// placeholder, being written
