/*
 * Flattens a type's IDs, its attributes and the answer of the virtual IsRealTime into one record,
 * leaving out the stem formats and the factory.
 */
#include "protools/CEffectType.h"

TypeInfo CEffectType::GetInfo() const {
    return {.typeID = typeID,
            .productID = productID,
            .secondProductID = attributes.secondProductID,
            .name = attributes.name.c_str(),
            .isRealTime = IsRealTime(),
            .category = attributes.category,
            .inputCount = attributes.inputCount,
            .outputCount = attributes.outputCount,
            .gestalts = attributes.gestalts.GetBits()};
}
