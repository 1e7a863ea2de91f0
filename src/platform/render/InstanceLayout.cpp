/*
 * Describes one InstanceRecord to GL as six four-float attributes, locations 3 to 8, that step per
 * instance. EnableIn sets up a mesh's vertex array once, while PointAt chooses the record a batch
 * starts from.
 */
#include "platform/render/InstanceLayout.h"

#include "platform/render/GlApi.h"

void InstanceLayout::EnableIn(unsigned vertexArray) {
    glBindVertexArray(vertexArray);
    for (unsigned i = FIRST; i < FIRST + COUNT; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
}

void InstanceLayout::PointAt(size_t first) {
    // GL takes this pointer as a byte offset into the bound array buffer, so record 10 begins at
    // 10 * sizeof(InstanceRecord). The calls write into whichever vertex array is bound.
    const size_t base = first * sizeof(InstanceRecord);
    const auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (unsigned i = 0; i < 4; ++i)
        glVertexAttribPointer(MODEL + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                              at(offsetof(InstanceRecord, model) + i * sizeof(Vec4)));
    glVertexAttribPointer(TINT, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                          at(offsetof(InstanceRecord, tint)));
    glVertexAttribPointer(GLOW, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                          at(offsetof(InstanceRecord, glow)));
}
