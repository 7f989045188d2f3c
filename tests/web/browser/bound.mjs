// Mean difference of the page's canvas from the desktop's offscreen picture of the same scene
// and seed, per colour channel (0..255): the two draw with other rasterisers and text engines,
// so edges differ by a pixel; a missing picture or a wrong colour moves the mean far more.
export const MEAN_BOUND = 4;
