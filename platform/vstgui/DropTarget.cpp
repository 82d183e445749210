/*
 * Supplies one shared COM object that answers every drag with "no effect".
 */
#include "vstgui/DropTarget.h"

namespace {

class RefusingDropTarget final : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        // COM expects the out pointer to be null when an interface is refused.
        const bool isOffered = id == IID_IUnknown || id == IID_IDropTarget;
        *object = isOffered ? this : nullptr;
        return isOffered ? S_OK : E_NOINTERFACE;
    }

    // The one object lives as long as the module, so there is nothing to count.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        return refuse(effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        return refuse(effect);
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        return refuse(effect);
    }

private:
    // The call itself succeeds; the refusal lies in the effect, which OLE hands back to the drag
    // source. `effect` must not be null, as it is written unchecked.
    static HRESULT refuse(DWORD* effect) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
};

RefusingDropTarget gDropTarget;

}  // namespace

IDropTarget& frameDropTarget() {
    return gDropTarget;
}
