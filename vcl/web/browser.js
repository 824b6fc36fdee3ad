// The platform layer's browser half, linked into the WebAssembly module as a JavaScript library:
// text rendered by the browser's font engine, and pixels put on the page's canvases. An image
// control is the <canvas> element whose id is the control's name.
mergeInto(LibraryManager.library, {
  // The canvases pictures are shown on, by name, with their 2D contexts: a picture changes twenty
  // times a second.
  $VclCanvases: {
    byName: null,
    // The canvases handed out as handles (vcl_canvas), by handle: each name with what find gave.
    handles: [],
    // The canvas named so with its 2D context; `fresh` is set when the element is new to this
    // cache, so that nothing is assumed of what its store holds.
    find: function (name, opaque) {
      if (!VclCanvases.byName) {
        VclCanvases.byName = new Map();
        document.addEventListener('vcl-rescale', VclCanvases.rescale);
      }
      let found = VclCanvases.byName.get(name);
      if (found && found.canvas.isConnected) return found;
      const canvas = document.getElementById(name);
      if (!canvas || !canvas.getContext) return null;
      // An opaque canvas is cheaper to change once the browser has shown it. Its first use decides.
      found = { canvas, context: canvas.getContext('2d', { alpha: !opaque }), fresh: true, width: -1, height: -1, storeWidth: 0, storeHeight: 0, image: null, imageAt: 0 };
      VclCanvases.byName.set(name, found);
      return found;
    },
    // A canvas makes its store again, cleared, whenever its width or height is set: a chain that
    // grows by a box a tick would cost a new store a tick. So the store only grows, in steps of
    // this many pixels and by half its size at least, and the element takes the picture's size and
    // shows the store's top left corner of that size at 1:1. data-width and data-height say the
    // picture's size.
    step: 128,
    // Returns true when the store was made again, cleared to opaque black (transparent for a
    // canvas that is not opaque). A canvas new to the cache always gets a new store: the page's
    // own size for it is the form's place, often far larger than its picture.
    fit: function (found, width, height) {
      const canvas = found.canvas;
      const steps = (need) => Math.max(1, Math.ceil(need / VclCanvases.step)) * VclCanvases.step;
      const remake = found.fresh || width > found.storeWidth || height > found.storeHeight;
      const grown = (need, now) => (need > now ? Math.max(steps(need), steps(now * 1.5)) : now);
      if (remake) {
        canvas.width = found.fresh ? steps(width) : grown(width, canvas.width);
        canvas.height = found.fresh ? steps(height) : grown(height, canvas.height);
        found.fresh = false;
        found.storeWidth = canvas.width;
        found.storeHeight = canvas.height;
      }
      // What the element was last given is kept: reading its style and attributes back costs more
      // than the rest of a picture's put.
      if (found.width === width && found.height === height) return remake;
      if (canvas.style.objectFit !== 'none') Object.assign(canvas.style, { objectFit: 'none', objectPosition: '0 0' });
      if (canvas.dataset.width !== String(width)) {
        canvas.dataset.width = width;
        canvas.style.width = width + 'px';
      }
      if (canvas.dataset.height !== String(height)) {
        canvas.dataset.height = height;
        canvas.style.height = height + 'px';
      }
      found.width = width;
      found.height = height;
      return remake;
    },
    // The size of the picture a canvas shows.
    size: function (canvas) {
      return [Number(canvas.dataset.width ?? canvas.width), Number(canvas.dataset.height ?? canvas.height)];
    },

    // A page that scales its window (a phone narrower than the form) shows a picture's pixel over
    // a number of the device's pixels that need not be whole: the browser would then smear the
    // pictures or give their one-pixel lines uneven widths. There a picture is shown through a
    // view canvas of the device's pixels, over its own canvas, which stays in place, unseen, for
    // the clicks and for reading; the picture is enlarged to the next whole number of pixels
    // without smoothing and smoothed only on the last, fractional step. A whole number of device
    // pixels a pixel (at the form's scale) needs no view: the canvases draw pixelated.
    // `deviceScale` is the device's pixels a CSS pixel of the canvas covers, or 0 when not known.
    deviceScale: function (canvas) {
      const shown = canvas.getBoundingClientRect().width;
      return canvas.offsetWidth > 0 ? (shown / canvas.offsetWidth) * (globalThis.devicePixelRatio || 1) : 0;
    },
    // Puts the picture of `found` on its view, making or dropping the view as its scale needs.
    present: function (found) {
      const canvas = found.canvas;
      // Measured once a scale, or while the canvas is not shown.
      const scale = found.scale || (found.scale = VclCanvases.deviceScale(canvas));
      const whole = scale === 0 || Math.abs(scale - Math.round(scale)) < 1e-3;
      if (whole) {
        if (found.view) {
          found.view.remove();
          found.view = null;
          canvas.style.opacity = '';
        }
        return;
      }
      const [width, height] = found.width >= 0 ? [found.width, found.height] : [canvas.width, canvas.height];
      if (width <= 0 || height <= 0) return;
      let view = found.view;
      if (!view) {
        view = found.view = document.createElement('canvas');
        view.className = canvas.className + ' device-view';
        view.setAttribute('aria-hidden', 'true');
        canvas.after(view);
        canvas.style.opacity = '0';
      }
      const viewWidth = Math.max(1, Math.round(width * scale));
      const viewHeight = Math.max(1, Math.round(height * scale));
      if (view.width !== viewWidth) view.width = viewWidth;
      if (view.height !== viewHeight) view.height = viewHeight;
      Object.assign(view.style, {
        position: 'absolute',
        pointerEvents: 'none',
        left: canvas.offsetLeft + 'px',
        top: canvas.offsetTop + 'px',
        width: canvas.offsetWidth + 'px',
        height: canvas.offsetHeight + 'px',
        zIndex: canvas.style.zIndex,
      });
      const context = view.getContext('2d');
      const steps = Math.max(1, Math.ceil(scale));
      let source = canvas;
      if (steps > 1) {
        const step = VclCanvases.enlarged ?? (VclCanvases.enlarged = document.createElement('canvas'));
        if (step.width < width * steps) step.width = width * steps;
        if (step.height < height * steps) step.height = height * steps;
        const enlarge = step.getContext('2d');
        enlarge.imageSmoothingEnabled = false;
        enlarge.clearRect(0, 0, width * steps, height * steps);
        enlarge.drawImage(canvas, 0, 0, width, height, 0, 0, width * steps, height * steps);
        source = step;
      }
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      context.clearRect(0, 0, viewWidth, viewHeight);
      context.drawImage(source, 0, 0, width * steps, height * steps, 0, 0, viewWidth, viewHeight);
    },
    // The page scaled its window, or the browser its pixels: every view is made again.
    rescale: function () {
      if (!VclCanvases.byName) return;
      for (const found of VclCanvases.byName.values()) {
        found.scale = 0;
        if (found.canvas.isConnected) VclCanvases.present(found);
      }
    },
  },

  $VclText: {
    canvas: null,
    // Below this alpha a pixel of antialiased text counts as background: the pictures' text is
    // drawn without antialiasing, as far as a browser lets a page draw text so.
    threshold: 128,
    context: function (width, height) {
      if (!VclText.canvas) VclText.canvas = document.createElement('canvas');
      const canvas = VclText.canvas;
      if (canvas.width < width) canvas.width = width;
      if (canvas.height < height) canvas.height = height;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.clearRect(0, 0, canvas.width, canvas.height);
      return context;
    },
  },

  // Writes the text's advance, ascent, descent and the mask's place and size into run[0..6] and
  // returns the mask, one byte a pixel, malloc'd for the caller to free (0 for a text without ink).
  vcl_text_run__deps: ['$VclText', 'malloc'],
  vcl_text_run: function (pixelSize, textPtr, run) {
    const text = UTF8ToString(textPtr);
    const font = pixelSize + 'px "Liberation Sans"';
    let context = VclText.context(1, 1);
    context.font = font;
    const metrics = context.measureText(text);
    const advance = Math.round(metrics.width);
    const ascent = Math.round(metrics.fontBoundingBoxAscent);
    const descent = Math.round(metrics.fontBoundingBoxDescent);
    // Glyphs may reach past the text's box (italic overhangs, accents): a margin of the font's
    // size on every side keeps them.
    const pad = pixelSize;
    const width = advance + 2 * pad;
    const height = ascent + descent + 2 * pad;
    context = VclText.context(width, height);
    context.font = font;
    context.fillStyle = '#000';
    context.textBaseline = 'alphabetic';
    context.fillText(text, pad, pad + ascent);
    const alpha = context.getImageData(0, 0, width, height).data;
    // Only the inked box of the margin-padded drawing is kept: every later drawing of the text
    // walks its mask.
    let left = width;
    let top = height;
    let right = -1;
    let bottom = -1;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x)
        if (alpha[4 * (y * width + x) + 3] >= VclText.threshold) {
          left = Math.min(left, x);
          right = Math.max(right, x);
          top = Math.min(top, y);
          bottom = Math.max(bottom, y);
        }
    const inkWidth = right < 0 ? 0 : right - left + 1;
    const inkHeight = right < 0 ? 0 : bottom - top + 1;
    const mask = inkWidth > 0 ? _malloc(inkWidth * inkHeight) : 0;
    for (let y = 0; y < inkHeight; ++y)
      for (let x = 0; x < inkWidth; ++x)
        HEAPU8[mask + y * inkWidth + x] = alpha[4 * ((top + y) * width + left + x) + 3] >= VclText.threshold ? 1 : 0;
    const values = [advance, ascent, descent, left - pad, top - pad, inkWidth, inkHeight];
    for (let i = 0; i < values.length; ++i) HEAP32[(run >> 2) + i] = values[i];
    return mask;
  },

  // A handle of the canvas named so for vcl_present and vcl_show_picture: a picture shown twenty
  // times a second would otherwise be looked up by its name each time.
  vcl_canvas__deps: ['$VclCanvases'],
  vcl_canvas: function (namePtr) {
    const name = UTF8ToString(namePtr);
    const known = VclCanvases.handles.findIndex((handle) => handle.name === name);
    return known >= 0 ? known : VclCanvases.handles.push({ name, found: null }) - 1;
  },

  // The canvas of a handle, looked up again when its element has left the page.
  $VclCanvasOf__deps: ['$VclCanvases'],
  $VclCanvasOf: function (handle, opaque) {
    const entry = VclCanvases.handles[handle];
    if (!entry.found || !entry.found.canvas.isConnected) entry.found = VclCanvases.find(entry.name, opaque);
    return entry.found;
  },

  // Puts width × height pixels (bytes R, G, B, A, rows one after another) on the canvas of the
  // handle, at (left, top).
  vcl_present__deps: ['$VclCanvasOf'],
  vcl_present: function (handle, pixels, width, height, left, top, opaque) {
    const found = VclCanvasOf(handle, opaque);
    if (!found || width <= 0 || height <= 0) return;
    // putImageData copies the pixels: a view of the module's memory is all it needs.
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    found.context.putImageData(new ImageData(bytes, width, height), left, top);
    VclCanvases.present(found);
  },

  // Shows the picture of width × height pixels at `pixels` on the canvas of the handle, which
  // takes its size, on the page too, and writes its store's size into store[0..1]; of the pixels
  // only the rectangle left, top, partWidth × partHeight is put. Returns 1 when the store was made
  // again before they were put, so that only they are on it.
  vcl_show_picture__deps: ['$VclCanvases', '$VclCanvasOf'],
  vcl_show_picture: function (handle, pixels, width, height, left, top, partWidth, partHeight, store, opaque) {
    const found = VclCanvasOf(handle, opaque);
    if (!found) return 0;
    const remade = VclCanvases.fit(found, width, height);
    HEAP32[store >> 2] = found.storeWidth;
    HEAP32[(store >> 2) + 1] = found.storeHeight;
    if (partWidth > 0 && partHeight > 0) {
      // One view of the picture serves every put until the picture moves in the module's memory
      // or the memory grows: making a view and an ImageData each time costs more than the put.
      let image = found.image;
      if (!image || found.imageAt !== pixels || image.width !== width || image.height !== height || image.data.buffer !== HEAPU8.buffer) {
        image = found.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        found.imageAt = pixels;
      }
      found.context.putImageData(image, 0, 0, left, top, partWidth, partHeight);
    }
    VclCanvases.present(found);
    return remade ? 1 : 0;
  },

  // Writes the size of the picture the canvas shows into size[0..1]; returns 0 and leaves them
  // when there is no canvas.
  vcl_canvas_size__deps: ['$VclCanvases'],
  vcl_canvas_size: function (namePtr, size) {
    const canvas = document.getElementById(UTF8ToString(namePtr));
    if (!canvas || !canvas.getContext) return 0;
    const [width, height] = VclCanvases.size(canvas);
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
    return 1;
  },
});
