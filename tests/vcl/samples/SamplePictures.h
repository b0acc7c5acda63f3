#pragma once
// Stand-in pictures for the samples, made from code.
#include "vcl/Graphics.h"

void paintBanner(TPicture& picture, int width, int height);
void paintDrive(TPicture& picture, int size);
