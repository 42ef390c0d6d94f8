// Every animal type the plug-in knows, valued by the game's animal-type hash:
// the hash of the lower-cased member name, never a model hash. The tracker
// looks up what the game answers for a ped directly. Member names are
// language-file keys; members() lists them in ascending byte order of names.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/reflected_enum.h"
#include "catalogue/sorted_members.h"

// The tracked types with their category (read by the catalogue tables),
// grouped by main category and category as the menu shows them.
#define BW_PLACED_ANIMAL_TYPES(X)                            \
    X(AT_BAT, 0x2EACFDE0, CA_BAT)                            \
    X(AT_BLUEJAY, 0x5A608638, CA_BLUEJAY)                    \
    X(AT_CALIFORNIACONDOR, 0x91E5F90C, CA_CONDOR)            \
    X(AT_CARDINAL, 0x401B238F, CA_CARDINAL)                  \
    X(AT_CAROLINAPARAKEET, 0x8E58B332, CA_PARAKEET)          \
    X(AT_CEDARWAXWING, 0xB41CFF2D, CA_WAXWING)               \
    X(AT_CHICKEN, 0x7ABE0207, CA_CHICKEN)                    \
    X(AT_CHICKEN_JAVA, 0xD7C54833, CA_CHICKEN)               \
    X(AT_CHICKEN_LEGHORN, 0x46F24F68, CA_CHICKEN)            \
    X(AT_CHICKEN_PRAIRIE, 0xC7C54A12, CA_CHICKEN)            \
    X(AT_CORMORANT, 0x63FBDD95, CA_CORMORANT)                \
    X(AT_CORMORANT_NEO, 0x84A740FF, CA_CORMORANT)            \
    X(AT_CRANE, 0x8D565A46, CA_CRANE)                        \
    X(AT_CRANE_SAND, 0xBC3D376B, CA_CRANE)                   \
    X(AT_CROW, 0x248E8B6D, CA_CROW)                          \
    X(AT_DUCK, 0xAF84DFBD, CA_DUCK)                          \
    X(AT_DUCK_PEKIN, 0x801315DC, CA_DUCK)                    \
    X(AT_EAGLE, 0x7D68AA59, CA_EAGLE)                        \
    X(AT_EAGLE_GOLDEN, 0x9C41B369, CA_EAGLE)                 \
    X(AT_EGRET, 0x44FC7B9B, CA_EGRET)                        \
    X(AT_EGRET_LITTLE, 0x51F119B5, CA_EGRET)                 \
    X(AT_EGRET_SNOWY, 0xB843C053, CA_EGRET)                  \
    X(AT_GOOSE, 0x2B9A606E, CA_GOOSE)                        \
    X(AT_HAWK, 0x1F463C43, CA_HAWK)                          \
    X(AT_HAWK_RED, 0x6EDAD1B5, CA_HAWK)                      \
    X(AT_HAWK_ROUGH, 0x07EC1EBC, CA_HAWK)                    \
    X(AT_HERON, 0x2DCAE66D, CA_HERON)                        \
    X(AT_HERON_TRI, 0xB5C0A285, CA_HERON)                    \
    X(AT_LOON, 0xA9625912, CA_LOON)                          \
    X(AT_LOON_PACIFIC, 0x7C3ABBF9, CA_LOON)                  \
    X(AT_LOON_YELLOW, 0x5660433D, CA_LOON)                   \
    X(AT_ORIOLE, 0x2188CA90, CA_ORIOLE)                      \
    X(AT_ORIOLE_HOODED, 0x58BEE8BE, CA_ORIOLE)               \
    X(AT_OWL, 0x12B62212, CA_OWL)                            \
    X(AT_OWL_CALI, 0x557A1154, CA_OWL)                       \
    X(AT_OWL_NORTH, 0xC441F004, CA_OWL)                      \
    X(AT_PARROT, 0x60C98D26, CA_PARROT)                      \
    X(AT_PARROT_GREEN, 0x259DF37B, CA_PARROT)                \
    X(AT_PARROT_SCARLET, 0xD77A067B, CA_PARROT)              \
    X(AT_PELICAN, 0xE4E1FA50, CA_PELICAN)                    \
    X(AT_PELICAN_BROWN, 0x1E8D48CA, CA_PELICAN)              \
    X(AT_PHEASANT, 0xB196CF01, CA_PHEASANT)                  \
    X(AT_PHEASANT_CHINESE, 0x86D71E28, CA_PHEASANT)          \
    X(AT_PIGEON, 0x74207FC5, CA_PIGEON)                      \
    X(AT_PIGEON_BAND, 0x34DA3E2E, CA_PIGEON)                 \
    X(AT_QUAIL, 0xD2E95CB8, CA_QUAIL)                        \
    X(AT_RAVEN, 0xA10D53A0, CA_RAVEN)                        \
    X(AT_REDFOOTEDBOOBY, 0x34D03186, CA_BOOBY)               \
    X(AT_ROBIN, 0x7855940C, CA_ROBIN)                        \
    X(AT_ROOSTER, 0xF0573DDB, CA_ROOSTER)                    \
    X(AT_ROOSTER_JAVA, 0xA881D636, CA_ROOSTER)               \
    X(AT_ROOSTER_LEGHORN, 0x4195E58C, CA_ROOSTER)            \
    X(AT_ROSESPOONBILL, 0xB996F6E3, CA_BILL)                 \
    X(AT_SEAGULL, 0x53596142, CA_GULL)                       \
    X(AT_SEAGULL_LAUGH, 0x4445910D, CA_GULL)                 \
    X(AT_SEAGULL_RING, 0x2BB418D8, CA_GULL)                  \
    X(AT_SONGBIRD, 0x17907D77, CA_SONGBIRD)                  \
    X(AT_SONGBIRD_SCARLET, 0xC16E45AB, CA_SONGBIRD)          \
    X(AT_SPARROW, 0xF7716C9B, CA_SPARROW)                    \
    X(AT_SPARROW_EURO, 0xBE77F2BD, CA_SPARROW)               \
    X(AT_SPARROW_GOLD, 0x8553A0A6, CA_SPARROW)               \
    X(AT_TURKEY, 0x839077A8, CA_TURKEY)                      \
    X(AT_TURKEY_RIO, 0x966F3D3D, CA_TURKEY)                  \
    X(AT_VULTURE, 0x32951074, CA_VULTURE)                    \
    X(AT_VULTURE_EAST, 0x8DDC1761, CA_VULTURE)               \
    X(AT_WOODPECKER_PILEATED, 0xE8AD182F, CA_WOODPECKER)     \
    X(AT_WOODPECKER_RED, 0x2382C079, CA_WOODPECKER)          \
    X(AT_FBLUEGILL_LEGENDARY, 0x687D8EE8, CA_LEGENDARY_FISH) \
    X(AT_FBULLHEAD_LEGENDARY, 0x0630CD2A, CA_LEGENDARY_FISH) \
    X(AT_FCHANNEL_LEGENDARY, 0xCD28D589, CA_LEGENDARY_FISH)  \
    X(AT_FGAR_LEGENDARY, 0xE03F35BF, CA_LEGENDARY_FISH)      \
    X(AT_FLGBASS_LEGENDARY, 0x6F6806E8, CA_LEGENDARY_FISH)   \
    X(AT_FMUSKIE_LEGENDARY, 0x2509F961, CA_LEGENDARY_FISH)   \
    X(AT_FPERCH_LEGENDARY, 0xD1750EC8, CA_LEGENDARY_FISH)    \
    X(AT_FPICKEREL_LEGENDARY, 0xEAB1E524, CA_LEGENDARY_FISH) \
    X(AT_FPIKE_LEGENDARY, 0xFBAE20FF, CA_LEGENDARY_FISH)     \
    X(AT_FREDFIN_LEGENDARY, 0x9D10A8B3, CA_LEGENDARY_FISH)   \
    X(AT_FROCKBASS_LEGENDARY, 0x2EBB9F3A, CA_LEGENDARY_FISH) \
    X(AT_FSALMON_LEGENDARY, 0xEEF4BAC8, CA_LEGENDARY_FISH)   \
    X(AT_FSMBASS_LEGENDARY, 0x42D06B6B, CA_LEGENDARY_FISH)   \
    X(AT_FSTURGEON_LEGENDARY, 0xD0552B7E, CA_LEGENDARY_FISH) \
    X(AT_FTROUT_LEGENDARY, 0x464993DF, CA_LEGENDARY_FISH)    \
    X(AT_FBLUEGIL, 0x097318B7, CA_GILL)                      \
    X(AT_FBULLHEADCATFISH, 0xC0AECD1C, CA_CATFISH)           \
    X(AT_FCHANNELCATFISH, 0xA987A39E, CA_CATFISH)            \
    X(AT_FCHAINPICKEREL, 0xD1323E7A, CA_PICKEREL)            \
    X(AT_FREDFINPICKEREL, 0xA584FA27, CA_PICKEREL)           \
    X(AT_FLAKESTURGEON, 0xB2C9309A, CA_STURGEON)             \
    X(AT_FLARGEMOUTHBASS, 0x695C4FEB, CA_BASS)               \
    X(AT_FROCKBASS, 0xB4629420, CA_BASS)                     \
    X(AT_FSMALLMOUTHBASS, 0x9CA9E366, CA_BASS)               \
    X(AT_FLONGNOSEGAR, 0xB728C0D2, CA_GAR)                   \
    X(AT_FMUSKIE, 0xCA809803, CA_MUSKIE)                     \
    X(AT_FNORTHERNPIKE, 0xA917F787, CA_PIKE)                 \
    X(AT_FPERCH, 0x99DA6690, CA_PERCH)                       \
    X(AT_FSALMONSOCKEYE, 0x2D4C054D, CA_SALMON)              \
    X(AT_FRAINBOWTROUT, 0xF84285EB, CA_TROUT)                \
    X(AT_ARMADILLO, 0xFD60CD61, CA_ARMADILLO)                \
    X(AT_BADGER, 0x239C386D, CA_BADGER)                      \
    X(AT_BEAR_BLACK, 0xDD9461D4, CA_BEAR)                    \
    X(AT_BEAR_GRIZZLY, 0x5F279BC9, CA_BEAR)                  \
    X(AT_BEAR_LEGENDARY, 0x6A2B784F, CA_BEAR)                \
    X(AT_BEAVER, 0x4D5C6A73, CA_BEAVER)                      \
    X(AT_BEAVER_LEGENDARY, 0x25F3BAE1, CA_BEAVER)            \
    X(AT_BOAR, 0x26345FDD, CA_BOAR)                          \
    X(AT_BOAR_LEGENDARY, 0x38A3C6D7, CA_BOAR)                \
    X(AT_BUCK, 0xC1158D0E, CA_BUCK)                          \
    X(AT_BUCK_LEGENDARY, 0x8F14B3DD, CA_BUCK)                \
    X(AT_BUFFALO, 0x58CDEC13, CA_BISON)                      \
    X(AT_BUFFALO_LEGENDARY, 0xA390D06E, CA_BISON)            \
    X(AT_BUFFALO_TATANKA, 0x7DD762A7, CA_BISON)              \
    X(AT_BULL_ANGUS, 0x3D475160, CA_BULL)                    \
    X(AT_BULL_DEVON, 0xB0E599BA, CA_BULL)                    \
    X(AT_BULL_HEREFORD, 0xE9A1F3D2, CA_BULL)                 \
    X(AT_CAT, 0x110934DD, CA_CAT)                            \
    X(AT_CHIPMUNK, 0x8615265F, CA_CHIPMUNK)                  \
    X(AT_COUGAR, 0xC01D6EEC, CA_COUGAR)                      \
    X(AT_COUGAR_LEGENDARY, 0xC5F6AB69, CA_COUGAR)            \
    X(AT_COW, 0xB830EF9E, CA_COW)                            \
    X(AT_COYOTE, 0xDE5B4A4F, CA_COYOTE)                      \
    X(AT_COYOTE_LEGENDARY, 0x482AB949, CA_COYOTE)            \
    X(AT_DEER, 0xE18F4BED, CA_DEER)                          \
    X(AT_DOG, 0x59F5325D, CA_DOG)                            \
    X(AT_DOG_AUSTRALIAN, 0x373AD87A, CA_DOG)                 \
    X(AT_DOG_BLOODHOUND, 0xDC04C5CD, CA_DOG)                 \
    X(AT_DOG_BLUETICK, 0xB126EFB8, CA_DOG)                   \
    X(AT_DOG_BORDER, 0x9EB70D63, CA_DOG)                     \
    X(AT_DOG_CATAHOULA, 0xBD2169A5, CA_DOG)                  \
    X(AT_DOG_CHESAPEAKE, 0x714FAE8F, CA_DOG)                 \
    X(AT_DOG_FOXHOUND, 0x0FFDB5B2, CA_DOG)                   \
    X(AT_DOG_HUSKY, 0x67D66C41, CA_DOG)                      \
    X(AT_DOG_LAB, 0x738F36B2, CA_DOG)                        \
    X(AT_DOG_MUTT, 0x899E92E0, CA_DOG)                       \
    X(AT_DOG_POODLE, 0x2EC2783A, CA_DOG)                     \
    X(AT_DOG_RUFUS, 0xB0672438, CA_DOG)                      \
    X(AT_DONKEY, 0x1F023F3D, CA_EQUINE)                      \
    X(AT_MULE, 0x2BA9553F, CA_EQUINE)                        \
    X(AT_ELK, 0xFB8A2FD9, CA_ELK)                            \
    X(AT_ELK_BULL, 0x29E3F67B, CA_ELK)                       \
    X(AT_ELK_LEGENDARY, 0x70FE3653, CA_ELK)                  \
    X(AT_FOX, 0xC42D22DB, CA_FOX)                            \
    X(AT_FOX_GRAY, 0xE2F26A51, CA_FOX)                       \
    X(AT_FOX_LEGENDARY, 0x0D73E341, CA_FOX)                  \
    X(AT_FOX_SILVER, 0xCD21E384, CA_FOX)                     \
    X(AT_GOAT, 0x15C49A6A, CA_GOAT)                          \
    X(AT_JAVELINA, 0xE7940393, CA_PECCARY)                   \
    X(AT_MOOSE, 0x623B0AB4, CA_MOOSE)                        \
    X(AT_MOOSE_BULL, 0x0DC01EF5, CA_MOOSE)                   \
    X(AT_MOOSE_LEGENDARY, 0x88DDC475, CA_MOOSE)              \
    X(AT_MUSKRAT, 0x3ECE6512, CA_MUSKRAT)                    \
    X(AT_OX, 0x4D4B5BB8, CA_OX)                              \
    X(AT_OX_DEVON, 0xB8EE6784, CA_OX)                        \
    X(AT_PANTHER, 0x0AFE314D, CA_PANTHER)                    \
    X(AT_PANTHER_FLORIDA, 0x0FF9828E, CA_PANTHER)            \
    X(AT_PANTHER_LEGENDARY, 0x61414674, CA_PANTHER)          \
    X(AT_PIG, 0x0E3C8C35, CA_PIG)                            \
    X(AT_PIG_CHINA, 0xCF93D27F, CA_PIG)                      \
    X(AT_PIG_SPOT, 0x4AA2A88D, CA_PIG)                       \
    X(AT_POSSUM, 0xCA060B3E, CA_OPPOSUM)                     \
    X(AT_PRONGHORN, 0xFF5A13A6, CA_PRONGHORN)                \
    X(AT_PRONGHORN_AMERICAN, 0xD78083AD, CA_PRONGHORN)       \
    X(AT_PRONGHORN_BAJA, 0x91BAD238, CA_PRONGHORN)           \
    X(AT_PRONGHORN_F_BAJA, 0xAAB44520, CA_PRONGHORN)         \
    X(AT_PRONGHORN_F_SONO, 0xDCA98490, CA_PRONGHORN)         \
    X(AT_PRONGHORN_LEGENDARY, 0xC9DF0A02, CA_PRONGHORN)      \
    X(AT_PRONGHORN_SONO, 0xA30E4DDD, CA_PRONGHORN)           \
    X(AT_RABBIT, 0xA52E7BFB, CA_RABBIT)                      \
    X(AT_RACCOON, 0x36940755, CA_RACCOON)                    \
    X(AT_RAMSHEEP_DESERT, 0x61DFE1DF, CA_RAM)                \
    X(AT_RAMSHEEP_ROCKY, 0x49F8EAF8, CA_RAM)                 \
    X(AT_RAMSHEEP_SIERRA, 0x4542326A, CA_RAM)                \
    X(AT_RAM_DESERT, 0xCC35CB3D, CA_RAM)                     \
    X(AT_RAM_LEGENDARY, 0xD09995B7, CA_RAM)                  \
    X(AT_RAM_ROCKY, 0xF15EED12, CA_RAM)                      \
    X(AT_RAM_SIERRA, 0xDCFDA230, CA_RAM)                     \
    X(AT_RAT, 0xD5F5C83F, CA_RAT)                            \
    X(AT_RAT_BLACK, 0xEA2B407F, CA_RAT)                      \
    X(AT_SHEEP, 0xAAE4D22F, CA_SHEEP)                        \
    X(AT_SKUNK, 0xC479C225, CA_SKUNK)                        \
    X(AT_SQUIRREL, 0xDD5A99AE, CA_SQUIRREL)                  \
    X(AT_SQUIRREL_BLACK, 0xC114F7C1, CA_SQUIRREL)            \
    X(AT_SQUIRREL_RED, 0x91A28845, CA_SQUIRREL)              \
    X(AT_WOLF, 0xE5C75B1D, CA_WOLF)                          \
    X(AT_WOLF_LEGENDARY, 0xE984F43B, CA_WOLF)                \
    X(AT_WOLF_TIMBER, 0x13B337CA, CA_WOLF)                   \
    X(AT_GATOR, 0xA83671FB, CA_ALLIGATOR)                    \
    X(AT_GATOR_BULL, 0x3E417A1E, CA_ALLIGATOR)               \
    X(AT_GATOR_SMALL, 0x8080253D, CA_ALLIGATOR)              \
    X(AT_GILAMONSTER, 0x676C9F83, CA_GILA_MONSTER)           \
    X(AT_IGUANA, 0x324236EF, CA_IGUANA)                      \
    X(AT_IGUANA_DESERT, 0xDECB7DC6, CA_IGUANA)               \
    X(AT_SNAKE_BLACK, 0xC795F0A6, CA_SNAKE)                  \
    X(AT_SNAKE_BOA, 0xDF5FFDC8, CA_SNAKE)                    \
    X(AT_SNAKE_BOA_RAINBOW, 0x1D4D89B6, CA_SNAKE)            \
    X(AT_SNAKE_BOA_SUN, 0x34F72A0C, CA_SNAKE)                \
    X(AT_SNAKE_COPPER_NORTH, 0xE115A1C3, CA_SNAKE)           \
    X(AT_SNAKE_COPPER_SOUTH, 0xFEBA6EBE, CA_SNAKE)           \
    X(AT_SNAKE_COTTON, 0xAEBB5338, CA_SNAKE)                 \
    X(AT_SNAKE_DIAMOND, 0x0E00D632, CA_SNAKE)                \
    X(AT_SNAKE_FERDELANCE, 0xD268293E, CA_SNAKE)             \
    X(AT_SNAKE_NORTHERN, 0x795293A0, CA_SNAKE)               \
    X(AT_SNAKE_TIMBER, 0x3F7AA476, CA_SNAKE)                 \
    X(AT_SNAKE_WATER, 0x85CBFE4D, CA_SNAKE)                  \
    X(AT_TURTLE_SNAP, 0x11316728, CA_TURTLE)                 \
    X(AT_BULLFROG, 0x4FDDA70B, CA_BULLFROG)                  \
    X(AT_CRAB, 0x48BF441E, CA_CRUSTACEAN)                    \
    X(AT_CRAYFISH, 0x6B2CE44C, CA_CRUSTACEAN)                \
    X(AT_TOAD, 0x2B380859, CA_TOAD)                          \
    X(AT_TOAD_DESERT, 0x47AC098D, CA_TOAD)

// Known animal types that are never tracked: they get no info and no menu row.
#define BW_UNPLACED_ANIMAL_TYPES(X)                     \
    X(AT_BEAR_MPLEGENDARY_GOLDEN_SPIRIT, 0xEE2ABDA9)    \
    X(AT_BEAR_MPLEGENDARY_OWIZA, 0xCA970789)            \
    X(AT_BEAR_MPLEGENDARY_RIDGEBACK_SPIRIT, 0x51764494) \
    X(AT_BEAVER_MPLEGENDARY_MOON, 0xB877C52E)           \
    X(AT_BEAVER_MPLEGENDARY_NIGHT, 0x4070A24C)          \
    X(AT_BEAVER_MPLEGENDARY_ZIZI, 0x1676FBA4)           \
    X(AT_BOAR_MPLEGENDARY_COGI, 0x9B88DC53)             \
    X(AT_BOAR_MPLEGENDARY_ICAHI, 0x2C43B385)            \
    X(AT_BOAR_MPLEGENDARY_WAKPA, 0xFA7D8C00)            \
    X(AT_BUCK_MPLEGENDARY_MUD_RUNNER, 0x73A57EAE)       \
    X(AT_BUCK_MPLEGENDARY_SHADOW, 0x98DB463A)           \
    X(AT_BUCK_MPLEGENDARY_SNOW, 0xFB6772A5)             \
    X(AT_BUFFALO_MPLEGENDARY_PAYTA, 0xB6663D9E)         \
    X(AT_BUFFALO_MPLEGENDARY_TATANKA, 0xF4BD8ECE)       \
    X(AT_BUFFALO_MPLEGENDARY_WINYAN, 0xA3822C98)        \
    X(AT_COUGAR_MPLEGENDARY_IGUGA, 0x3D292EB0)          \
    X(AT_COUGAR_MPLEGENDARY_MAZA, 0x18F8A85A)           \
    X(AT_COUGAR_MPLEGENDARY_SAPA, 0x3D56D454)           \
    X(AT_COYOTE_MPLEGENDARY_MIDNIGHT_PAW, 0x1749100C)   \
    X(AT_COYOTE_MPLEGENDARY_MILK, 0x0B432DDB)           \
    X(AT_COYOTE_MPLEGENDARY_RED_STREAK, 0x6BB2B51E)     \
    X(AT_ELK_MPLEGENDARY_INAHME, 0xF50608F1)            \
    X(AT_ELK_MPLEGENDARY_KATATA, 0xAB20166B)            \
    X(AT_ELK_MPLEGENDARY_OZULA, 0x91948119)             \
    X(AT_FOX_MPLEGENDARY_CROSS, 0x2D27F658)             \
    X(AT_FOX_MPLEGENDARY_MARBLE, 0x13EC004D)            \
    X(AT_FOX_MPLEGENDARY_OTA, 0xF24792FA)               \
    X(AT_GATOR_MPLEGENDARY_BANDED, 0xC58F22BD)          \
    X(AT_GATOR_MPLEGENDARY_SUN, 0xA44EE287)             \
    X(AT_GATOR_MPLEGENDARY_TECA, 0x341A1493)            \
    X(AT_MOOSE_MPLEGENDARY_KNIGHT, 0xE8090227)          \
    X(AT_MOOSE_MPLEGENDARY_RUDDY, 0xB3F3ACE1)           \
    X(AT_MOOSE_MPLEGENDARY_SNOWFLAKE, 0x635544E1)       \
    X(AT_PANTHER_MPLEGENDARY_GHOST, 0xDEC1C465)         \
    X(AT_PANTHER_MPLEGENDARY_IWAKTA, 0x27CC3102)        \
    X(AT_PANTHER_MPLEGENDARY_KNIGHTWALKER, 0xF347BEA7)  \
    X(AT_RAM_MPLEGENDARY_CHALK_HORN, 0x124107D3)        \
    X(AT_RAM_MPLEGENDARY_GABBRO_HORN, 0xC030D760)       \
    X(AT_RAM_MPLEGENDARY_RUTILE_HORN, 0x9DF271FA)       \
    X(AT_WOLF_MPLEGENDARY_EMERALD, 0x3A0FCB7E)          \
    X(AT_WOLF_MPLEGENDARY_MOONSTONE, 0x94603A7C)        \
    X(AT_WOLF_MPLEGENDARY_ONYX, 0x59248BD6)

// Both lists feed one enum, so placed and unplaced types share one value space and differ in
// nothing the enum itself records. The fixed underlying type uint32_t lets hashes with the top bit
// set, such as 0x91E5F90C or 0xEE2ABDA9, be written as plain hex enumerator values; with int32_t
// they would be narrowing and fail to compile. Any uint32_t also converts to AnimalType by
// static_cast, even one in neither list, and then matches no member. Enumerator names must differ
// or the build fails, but equal values would compile silently, so every hash across both lists
// must be distinct for lookups by value to tell types apart.
enum class AnimalType : uint32_t {
// Keeps the first two columns and drops the category, so X(AT_BAT, 0x2EACFDE0, CA_BAT) becomes
// AT_BAT = 0x2EACFDE0, with a trailing comma that an enum body accepts after its last enumerator.
// Because the CA_ token never reaches the compiler here, this header needs neither category.h nor
// main_category.h; only the catalogue tables turn that third column into Category values. The
// macro is undefined right after use, so the same name can be defined again below with another
// body.
#define BW_PLACED_ITEM(name, hash, category) name = hash,
// The unplaced list has two columns, so it needs its own two-parameter macro; handing it the
// three-parameter one would be a preprocessor argument-count error. X(AT_WOLF_MPLEGENDARY_ONYX,
// 0x59248BD6) becomes AT_WOLF_MPLEGENDARY_ONYX = 0x59248BD6, the same form as a placed member, so
// a type's kind shows only in whether animalTypeCategory holds an entry for it.
#define BW_UNPLACED_ITEM(name, hash) name = hash,
    // Placed members first, then unplaced, but since each enumerator has an explicit value this
    // order changes no value. The two lists add 209 placed and 42 unplaced types, 251 members in
    // all. Adding a type takes one X line in the right list: the enum, the reflected members and,
    // for a placed type, the category table all pick it up from that line, so they cannot drift
    // apart.
    BW_PLACED_ANIMAL_TYPES(BW_PLACED_ITEM) BW_UNPLACED_ANIMAL_TYPES(BW_UNPLACED_ITEM)
#undef BW_UNPLACED_ITEM
#undef BW_PLACED_ITEM
};

// Specializes the EnumTraits template from reflected_enum.h for AnimalType, holding just one
// static array of value and name pairs. Because the values are hashes that follow no order of the
// names, the array cannot be in name order and value order at once; it is kept in name order, so
// its index says nothing about a member's hash.
template <>
struct EnumTraits<AnimalType> {
// #name stringizes the enumerator token, so X(AT_CROW, 0x248E8B6D, CA_CROW) yields
// EnumMember<AnimalType>{AnimalType::AT_CROW, "AT_CROW"}: the text is exactly the member name as
// written, upper-case and with its AT_ prefix. The hash and category columns are ignored here; the
// value comes back through the enumerator itself, so each pair's value and name come from the same
// X line and always agree with the enum.
#define BW_PLACED_ITEM(name, hash, category) EnumMember<AnimalType>{AnimalType::name, #name},
// Same shape as the placed entry but taking two arguments, so unplaced types are reflected too: a
// lookup by name or value succeeds for them even though animalTypeCategory has no entry and they
// get no menu row.
#define BW_UNPLACED_ITEM(name, hash) EnumMember<AnimalType>{AnimalType::name, #name},
    // std::array without template arguments deduces its element type and size from the braced
    // list, here 251 EnumMember<AnimalType> entries, and then deduces members from what
    // sortedByName returns. Because members is static constexpr, the sort runs during compilation:
    // sortedByName must be usable in a constant expression and any failure is a build error, not a
    // run-time one. The macro order has no effect on the result; with byte order, '_' (0x5F) sorts
    // above every upper-case letter, so AT_RAMSHEEP_DESERT comes before AT_RAM_DESERT, and AT_BAT
    // lands after AT_BADGER.
    static constexpr std::array members =
        sortedByName(std::array{BW_PLACED_ANIMAL_TYPES(BW_PLACED_ITEM) BW_UNPLACED_ANIMAL_TYPES(BW_UNPLACED_ITEM)});
#undef BW_UNPLACED_ITEM
#undef BW_PLACED_ITEM
};
