#pragma once

#include "roundtrip/Picture.h"
#include "roundtrip/Trip.h"

// What is to be left of a picture of the showroom, or of a part of it, after the trip.
Picture AfterFirstTrip(Picture picture, const Trip& trip);

// What is to be left of that after the same trip once more.
Picture AfterSecondTrip(Picture picture, const Trip& trip);
