"""The game-over screen's unlock bar, in its layout units: the frame, and its window, where the
next block's picture and the mask lie so that the frame's stroke covers their edges. Shared by
make_canvas.py (the layout), make_blocks.py (the block pictures) and resources/Art/make_art.py
(the frame and the mask)."""
FRAME_W, FRAME_H = 200, 220
WINDOW_INSET = 7     # from the frame's edge to the middle of its stroke
WINDOW_RADIUS = 27   # the corner radius of the window
WINDOW_W, WINDOW_H = FRAME_W - 2 * WINDOW_INSET, FRAME_H - 2 * WINDOW_INSET
