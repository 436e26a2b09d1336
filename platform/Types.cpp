#include "platform/Types.h"

#include <cstring>

bool operator==(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof(LOGFONT)) == 0; }

void SetFaceName(LOGFONT& lf, const char* pszFace) {
  std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
  if (pszFace) std::strncpy(lf.lfFaceName, pszFace, sizeof(lf.lfFaceName) - 1);
}
