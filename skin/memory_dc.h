// The memory-DC registry: every memory device context that a painter keeps beyond one
// paint, or hands to a callee to free, is entered here with the bitmap it selected and
// the object that selection replaced, and is released only through delete_memory_dc.
//
//   HDC dc = CreateCompatibleDC(nullptr);
//   HBITMAP bitmap = bn::skin::create_dib32(w, h);
//   bn::skin::register_memory_dc(dc, bitmap, SelectObject(dc, bitmap));
//   ... whoever finishes with it:
//   bn::skin::delete_memory_dc(dc);   // old object back, bitmap and DC deleted, entry gone
//
// A window's own canvas and its snapshots are not registered (they live in its record).
// User-interface thread only; not locked.
//
// The engine also keeps its own count of the GDI objects it made or was handed (bitmaps
// from create_dib32, registered DCs and their bitmaps) that still exist, because
// GetGuiResources may report nothing under Wine; leak tests read it.
#pragma once

#include <windows.h>

#include <cstddef>

namespace bn::skin {

// A 32-bit DIB section (bottom-up for a positive height); null for a size <= 0 or when
// CreateDIBSection fails. The caller owns it.
HBITMAP create_dib32(int width, int height);

// Enters the DC or updates its entry (a null DC is not entered).
void register_memory_dc(HDC dc, HBITMAP bitmap, HGDIOBJ previous);
// For a registered DC: selects `previous` back, deletes what that selection gives back
// (the bitmap the DC held), deletes the DC, removes the entry and returns true. A null
// or unregistered DC gives false and is left alone.
bool delete_memory_dc(HDC dc);

// A memory DC holding a new w x h 32-bit bitmap, entered in the memory-DC registry (freed
// with delete_memory_dc); null when one could not be made.
HDC new_registered_dc(int width, int height);

std::size_t memory_dc_count();
// GDI objects the engine made or registered that still exist.
long engine_gdi_objects();

}  // namespace bn::skin
