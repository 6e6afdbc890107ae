#pragma once

// The surface that a view is drawn on. A size of 0 stands for none.
struct VEKViewport {
    float m_Width = 0, m_Height = 0;            // In pixels.
    float m_PixelWidth = 1, m_PixelHeight = 1;  // The size of one pixel. Only their ratio counts.

    bool HasSize() const { return m_Width > 0 && m_Height > 0; }
};
