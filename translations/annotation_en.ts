<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>paint</name>
    <message>
        <location filename="../app/forms/paint.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>

鼠标</source>
        <translation>

Mouse</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

画线</source>
        <translation>

Line</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../app/annotation/paint.cpp" line="+179"/>
        <location line="+157"/>
        <source>

画笔</source>
        <translation>

Pen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

荧光笔</source>
        <translation>

Marker</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

闪线</source>
        <translation>

Flash</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

黑板擦</source>
        <translation>

Eraser</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

清空</source>
        <translation>

Clear</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

线形</source>
        <translation>

Style</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

颜色</source>
        <translation>

Colour</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

线宽</source>
        <translation>

Width</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

透明度</source>
        <translation>

Alpha</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../app/annotation/paint.cpp" line="-120"/>
        <location line="+121"/>
        <source>

桌面</source>
        <translation>

Desktop</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

保存</source>
        <translation>

Save</translation>
    </message>
    <message>
        <location filename="../app/annotation/paint.cpp" line="-234"/>
        <source>5 像素</source>
        <translation>5 px</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>10 像素</source>
        <translation>10 px</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>15 像素</source>
        <translation>15 px</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>20 像素</source>
        <translation>20 px</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>实线</source>
        <translation>Solid</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>虚线</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>点线</source>
        <translation>Dotted</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>虚点线</source>
        <translation>Dash-dot</translation>
    </message>
    <message>
        <location line="+73"/>
        <location line="+157"/>
        <source>

退出</source>
        <translation>

Exit</translation>
    </message>
    <message>
        <location line="-120"/>
        <location line="+121"/>
        <source>

展台</source>
        <translation>

Camera</translation>
    </message>
    <message>
        <location line="-113"/>
        <source>选取颜色</source>
        <translation>Choose a colour</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>保存结果</source>
        <translation>Save result</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+13"/>
        <location line="+4"/>
        <source>保存失败!!</source>
        <translation>Saving failed!!</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>这个桌面不允许程序截取屏幕。</source>
        <translation>This desktop does not let programs capture the screen.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>资料库的语言未知，找不到图片文件夹。</source>
        <translation>The Library's language is unknown, so there is no picture folder.</translation>
    </message>
</context>
</TS>
