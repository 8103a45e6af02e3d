#pragma once
// Run-time state of rendering: fonts, the off-screen cloud picture, the canvas
// picture and the loaded pictures. Never stored in cloud files.

struct RenderState {};
