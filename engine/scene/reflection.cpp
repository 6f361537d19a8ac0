/*
 * Finds the references inside a component's fields by walking their descriptors down through
 * records, arrays and bound event calls, and passes each one to a callback by reference, so the
 * callback can change it in place.
 */
#include "engine/scene/reflection.h"

namespace quarn::reflection_detail {

void visitRefs(const FieldDescriptor& d, void* value, const std::function<void(RefBase&)>& visit) {
    switch (d.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: visit(*static_cast<RefBase*>(value)); break;
        case FieldKind::Record:
            for (const auto& f : d.record->fields) visitRefs(f, f.address(value), visit);
            break;
        case FieldKind::Array: {
            const std::size_t n = d.arraySize(value);
            for (std::size_t i = 0; i < n; ++i) visitRefs(*d.element, d.arrayAt(value, i), visit);
            break;
        }
        case FieldKind::Event:
        case FieldKind::ValueEvent:
            for (auto& call : d.boundCalls(value)->calls) visit(call.target);
            break;
        default: break;
    }
}

void installRefVisitor(ComponentDescriptor& descriptor) {
    // The lambda keeps this pointer and asks for the fields on each visit, so fields registered
    // later are seen too; the descriptor must stay at this address.
    const ComponentDescriptor* d = &descriptor;
    descriptor.visitRefs = [d](Component& c, const std::function<void(RefBase&)>& visit) {
        for (const FieldDescriptor* f : d->allFields()) visitRefs(*f, f->address(&c), visit);
    };
}

}  // namespace quarn::reflection_detail
