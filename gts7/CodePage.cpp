/*
 * Error for a failed code page conversion; its message states the system code it keeps.
 */
#include "gts7/CodePage.h"

CCodePageError::CCodePageError(unsigned long code)
    : std::runtime_error("code page conversion failed with error " + std::to_string(code)), code(code)
{
}
