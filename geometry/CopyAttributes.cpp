// geometry/CopyAttributes.cpp: the copy of drawing attributes between objects.
#include "geometry/CopyAttributes.h"

#include <cstdint>

#include "geometry/ObjectTypes.h"
#include "host/BnGlue.h"

namespace {

// A flag getter and its setter.
struct FlagCopy {
  BnBool (*get)(HostEntry, ObjectHandle);
  void (*set)(HostEntry, ObjectHandle);
};

template <uint32_t GetSelector, uint32_t SetSelector>
constexpr FlagCopy kFlag{
    [](HostEntry cbp, ObjectHandle object) { return BnWrapper<GetSelector>{}(cbp, object); },
    [](HostEntry cbp, ObjectHandle object) { BnWrapper<SetSelector>{}(cbp, object); }};

// The flags in the order they are copied, each getter with its setter.
constexpr FlagCopy kFlags[] = {kFlag<422, 428>, kFlag<421, 427>, kFlag<425, 431>,
                               kFlag<424, 430>, kFlag<423, 429>, kFlag<420, 426>};

// Only lines and arcs have end markers.
bool HasEndMarkers(int16_t type) {
  return type == ObjectType::kLine || type == ObjectType::kArc;
}

} // namespace

void CopyAttributes(HostEntry cbp, ObjectHandle source, ObjectHandle target) {
  if (source == 0 || target == 0) {
    return;
  }
  Bn_SetAttribute11(cbp, target, Bn_GetAttribute3(cbp, source));
  Bn_SetAttribute9(cbp, target, Bn_GetAttribute1(cbp, source));
  Bn_SetAttribute10(cbp, target, Bn_GetAttribute2(cbp, source));
  // The values that the host writes by address start as a missing
  // routine's result would be, so nothing undefined is copied.
  int32_t objectClass = 0;
  Bn_GetAttribute62(cbp, source, &objectClass);
  Bn_SetAttribute63(cbp, target, objectClass);
  if (HasEndMarkers(Bn_GetObjectType(cbp, source))) {
    int16_t style = 0, length = 0, width = 0;
    uint8_t atStart = 0, atEnd = 0;
    Bn_GetAttribute33(cbp, source, &style, &length, &width, &atStart, &atEnd);
    Bn_SetAttribute272(cbp, target, style, length, width, atStart, atEnd);
  }
  Bn_SetAttribute71(cbp, target, Bn_GetAttribute70(cbp, source));
  for (const FlagCopy& flag : kFlags) {
    if (flag.get(cbp, source) != 0) {
      flag.set(cbp, target);
    }
  }
}
